#pragma once
// A static collider as the navigation mesh sees it: a box, sphere or capsule in world space,
// either ground to walk on or a solid to walk around.

#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"

namespace velmora {

enum class NavigationSolidKind { Ground, Blocker };

struct NavigationSolid {
    WorldShape shape;
    NavigationSolidKind kind = NavigationSolidKind::Ground;
    Bounds bounds;  // the shape's world box

    NavigationSolid() = default;
    NavigationSolid(const WorldShape& shape, NavigationSolidKind kind)
        : shape(shape), kind(kind), bounds(shape.GetBounds()) {}

    // Where the vertical line through (x, z) runs inside the solid: from `bottom` to `top`
    // (world heights), with the upward part of the surface normal at the top (1 on level
    // ground). False when the line misses it.
    bool Column(float x, float z, float& bottom, float& top, float& topNormalUp) const;
    // The same solid grown by `margin` distance units across the ground plane: a box along its
    // level axes only (its height stays), a sphere or capsule all round.
    NavigationSolid GrownAcross(float margin) const;
};

}  // namespace velmora
