/*
 * Registers each navigation behaviour class under a fixed name.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterNavigationTypes() {
    // Scene files use these strings, so renaming a class must leave its string alone or existing
    // scenes would name an unregistered type.
    TypeRegistry::Register<NavigationAgent>("NavigationAgent");
    TypeRegistry::Register<NavigationTargetSetter>("NavigationTargetSetter");
    TypeRegistry::Register<NavigationSettings>("NavigationSettings");
    TypeRegistry::Register<NavigationArea>("NavigationArea");
}

}  // namespace velmora
