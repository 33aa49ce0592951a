#pragma once
// Registers the physics module's behaviours (Collider, PhysicsBody) with the type registry.
// Calling it again does nothing.

namespace velmora {

void RegisterPhysicsTypes();

}  // namespace velmora
