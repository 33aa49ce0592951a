/*
 * Builds a world-space shape from a collider and its object's placement, then answers bounds and
 * containment from that shape alone. Of fills just the dimensions its shape kind uses and leaves
 * the others at zero, which lets SameSize compare them all. GetBounds and Contains switch on the
 * same kind, so a new kind needs a case in each of the three.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

WorldShape WorldShape::Of(const Collider& collider) {
    const SceneObject& object = collider.Object();
    // Sizes take the absolute scale so that a mirrored object keeps positive ones; the centre
    // takes the signed scale and moves to the mirrored side.
    const Vec3 scale = glm::abs(object.WorldScale());
    WorldShape w;
    w.shape = collider.shape;
    w.rotation = object.Rotation();
    w.center = object.Position() + w.rotation * (object.WorldScale() * collider.center);
    switch (collider.shape) {
        case ColliderShape::Box: w.halfExtents = 0.5f * collider.size * scale; break;
        case ColliderShape::Sphere: w.radius = collider.radius * std::max({scale.x, scale.y, scale.z}); break;
        case ColliderShape::Capsule:
            w.radius = collider.radius * std::max(scale.x, scale.z);
            // The height includes both caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
            // 0.5. A height under twice the radius gives 0, a sphere.
            w.halfSegment = std::max(0.0f, 0.5f * collider.height * scale.y - w.radius);
            break;
    }
    return w;
}

Bounds WorldShape::GetBounds() const {
    switch (shape) {
        case ColliderShape::Box: {
            // Extents of a rotated box: the absolute rotation matrix applied to the half-sizes.
            const glm::mat3 m = glm::mat3_cast(rotation);
            const glm::mat3 a(glm::abs(m[0]), glm::abs(m[1]), glm::abs(m[2]));
            return {center, a * halfExtents};
        }
        case ColliderShape::Sphere: return {center, Vec3(radius)};
        case ColliderShape::Capsule: {
            const Vec3 axis = glm::abs(rotation * kWorldUp) * halfSegment;
            return {center, axis + Vec3(radius)};
        }
    }
    return {center, Vec3(0.0f)};
}

bool WorldShape::Contains(const Vec3& point) const {
    const Vec3 local = glm::inverse(rotation) * (point - center);
    switch (shape) {
        case ColliderShape::Box:
            return std::abs(local.x) <= halfExtents.x && std::abs(local.y) <= halfExtents.y &&
                   std::abs(local.z) <= halfExtents.z;
        case ColliderShape::Sphere: return glm::dot(local, local) <= radius * radius;
        case ColliderShape::Capsule: {
            // The nearest point of the segment; past its ends the clamp makes this a test against
            // a cap's sphere.
            const Vec3 onAxis(0.0f, std::clamp(local.y, -halfSegment, halfSegment), 0.0f);
            const Vec3 d = local - onAxis;
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

}  // namespace velmora
