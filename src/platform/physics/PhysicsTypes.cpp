/*
 * Ties each physics behaviour class to the name it goes by in the type registry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Collider>("Collider");
    TypeRegistry::Register<PhysicsBody>("PhysicsBody");
}

}  // namespace velmora
