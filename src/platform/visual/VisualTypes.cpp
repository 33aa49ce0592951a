/*
 * Pairs the two visual behaviour classes with the names the type registry holds them under.
 */
#include "platform/visual/VisualTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Visual.h"

namespace velmora {

void RegisterVisualTypes() {
    TypeRegistry::Register<Visual>("Visual");
    TypeRegistry::Register<Camera>("Camera");
}

}  // namespace velmora
