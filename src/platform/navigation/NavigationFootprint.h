#pragma once
// The ground a navigation area covers: a box standing upright, turned about the world's up
// only, seen from above as a rectangle with a bottom and a top height.

#include "platform/physics/Bounds.h"
#include "platform/scene/Placement.h"

namespace velmora {

struct NavigationFootprint {
    Vec2 center{0.0f};      // world x and z
    Vec2 axis{1.0f, 0.0f};  // unit direction, across the ground, of the box's own x axis
    Vec2 half{0.0f};        // half the size along the box's x axis and across it, distance units
    float bottom = 0.0f;    // world heights
    float top = 0.0f;

    bool operator==(const NavigationFootprint&) const = default;

    // The same footprint `margin` distance units wider on every side.
    NavigationFootprint Grown(float margin) const;
    // (x, z) lies inside it, or within `margin` of it.
    bool Contains(float x, float z, float margin = 0.0f) const;
    // Its four corners across the ground, going round, as x and z.
    void Corners(Vec2 (&corners)[4]) const;
    // The world box around it.
    Bounds WorldBounds() const;
};

}  // namespace velmora
