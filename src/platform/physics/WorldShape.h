#pragma once
// A collider's shape as it stands in the world: its dimensions after the object's world scale,
// its centre and its rotation. The physics world builds its shapes from it; bounds and
// containment are computed from it without the physics library.

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Placement.h"

namespace velmora {

class Collider;

struct WorldShape {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.0f};    // box
    float radius = 0.0f;       // sphere and capsule
    float halfSegment = 0.0f;  // capsule: half the distance between the centres of its caps

    static WorldShape Of(const Collider& collider);

    // Same dimensions (placement aside).
    bool SameSize(const WorldShape& o) const {
        return shape == o.shape && halfExtents == o.halfExtents && radius == o.radius && halfSegment == o.halfSegment;
    }
    Bounds GetBounds() const;
    // The point is inside the shape or on its surface.
    bool Contains(const Vec3& point) const;
};

}  // namespace velmora
