#pragma once
// Physics queries of a scene.

#include <optional>

#include "platform/physics/RayHit.h"

namespace velmora {

class Scene;

class Physics {
public:
    // The first enabled collider of `scene` that a ray from `origin` along `direction` meets
    // within `maxDistance` units. Trigger volumes are passed through unless `hitTriggers` (sight
    // lines see solid colliders only); a collider that holds the origin is never hit, so a ray
    // cast from a character's own position does not stop at the character. Placements are read
    // as they are at the moment of the call.
    static std::optional<RayHit> RayCast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                                         bool hitTriggers = false);
};

}  // namespace velmora
