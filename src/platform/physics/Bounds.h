#pragma once
// An axis-aligned box in world space: centre and half-extents.

#include "platform/scene/Placement.h"

namespace velmora {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size along each axis

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    bool Intersects(const Bounds& o) const {
        const Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};

}  // namespace velmora
