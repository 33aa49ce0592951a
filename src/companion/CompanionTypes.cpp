/*
 * Ties each companion behaviour class to the string name under which the type registry holds it.
 */
#include "companion/CompanionTypes.h"

#include "companion/VezevadController.h"
#include "companion/VezevadStatus.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterCompanionTypes() {
    TypeRegistry::Register<VezevadController>("VezevadController");
    TypeRegistry::Register<VezevadStatus>("VezevadStatus");
}

}  // namespace velmora
