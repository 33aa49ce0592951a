#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace velmora {

std::optional<RayHit> Physics::RayCast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                       bool hitTriggers) {
    // No world yet: no collider has ever been enabled in this scene.
    PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
    if (!world) return std::nullopt;
    return world->RayCast(origin, direction, maxDistance, hitTriggers);
}

}  // namespace velmora
