#include "platform/navigation/NavigationSolid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

constexpr float kParallel = 1e-6f;

// The span of heights t at which (x, t, z) lies within `radius` of `point`.
bool SphereColumn(const Vec3& point, float radius, float x, float z, float& low, float& high) {
    const float dx = x - point.x, dz = z - point.z;
    const float left = radius * radius - (dx * dx + dz * dz);
    if (left < 0.0f) return false;
    const float s = std::sqrt(left);
    low = point.y - s;
    high = point.y + s;
    return true;
}

// The span of heights at which (x, t, z) lies inside the cylinder of `radius` around the
// segment from `a` along unit `axis` for `length`, flat ends.
bool CylinderColumn(const Vec3& a, const Vec3& axis, float length, float radius, float x, float z, float& low,
                    float& high) {
    const Vec3 w0(x - a.x, -a.y, z - a.z);
    const float along0 = glm::dot(w0, axis);
    // Distance from the axis: |w0p + t v|, with the parts across the axis.
    const Vec3 w0p = w0 - axis * along0;
    const Vec3 v = kWorldUp - axis * axis.y;
    const float qa = glm::dot(v, v);
    const float qb = 2.0f * glm::dot(w0p, v);
    const float qc = glm::dot(w0p, w0p) - radius * radius;
    float t0, t1;
    if (qa < kParallel) {
        if (qc > 0.0f) return false;
        t0 = -std::numeric_limits<float>::infinity();
        t1 = std::numeric_limits<float>::infinity();
    } else {
        const float disc = qb * qb - 4.0f * qa * qc;
        if (disc < 0.0f) return false;
        const float root = std::sqrt(disc);
        t0 = (-qb - root) / (2.0f * qa);
        t1 = (-qb + root) / (2.0f * qa);
    }
    // Along the axis: 0 <= along0 + t * axis.y <= length.
    if (std::abs(axis.y) < kParallel) {
        if (along0 < 0.0f || along0 > length) return false;
    } else {
        float s0 = (0.0f - along0) / axis.y, s1 = (length - along0) / axis.y;
        if (s0 > s1) std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
    }
    if (t0 > t1) return false;
    low = t0;
    high = t1;
    return true;
}

}  // namespace

bool NavigationSolid::Column(float x, float z, float& bottom, float& top, float& topNormalUp) const {
    const Vec3& center = shape.center;
    const float radius = shape.radius;
    switch (shape.shape) {
        case ColliderShape::Box: {
            // Slabs of the box's own axes, crossed by the line (x, t, z).
            const glm::mat3 axes = glm::mat3_cast(shape.rotation);
            const Vec3 rel0(x - center.x, -center.y, z - center.z);
            float low = -std::numeric_limits<float>::infinity();
            float high = std::numeric_limits<float>::infinity();
            float up = 1.0f;
            for (int i = 0; i < 3; ++i) {
                const float a = glm::dot(axes[i], rel0);
                const float b = axes[i].y;
                const float h = shape.halfExtents[i];
                if (std::abs(b) < kParallel) {
                    if (std::abs(a) > h) return false;
                    continue;
                }
                float t0 = (-h - a) / b, t1 = (h - a) / b;
                if (t0 > t1) std::swap(t0, t1);
                low = std::max(low, t0);
                if (t1 < high) {
                    high = t1;
                    up = std::abs(b);  // the line leaves through this pair of faces
                }
            }
            if (low > high) return false;
            bottom = low;
            top = high;
            topNormalUp = up;
            return true;
        }
        case ColliderShape::Sphere:
            if (radius <= 0.0f || !SphereColumn(center, radius, x, z, bottom, top)) return false;
            topNormalUp = (top - center.y) / radius;
            return true;
        case ColliderShape::Capsule: {
            if (radius <= 0.0f) return false;
            const float halfSegment = shape.halfSegment;
            const Vec3 axis = shape.rotation * kWorldUp;
            const Vec3 a = center - axis * halfSegment;
            const Vec3 b = center + axis * halfSegment;
            // A capsule is convex: its column is the hull of the columns of its three parts.
            bool hit = false;
            float low = std::numeric_limits<float>::infinity();
            float high = -std::numeric_limits<float>::infinity();
            const auto take = [&](bool found, float l, float h) {
                if (!found) return;
                hit = true;
                low = std::min(low, l);
                high = std::max(high, h);
            };
            float l = 0.0f, h = 0.0f;
            take(SphereColumn(a, radius, x, z, l, h), l, h);
            take(SphereColumn(b, radius, x, z, l, h), l, h);
            if (halfSegment > 0.0f) take(CylinderColumn(a, axis, 2.0f * halfSegment, radius, x, z, l, h), l, h);
            if (!hit) return false;
            bottom = low;
            top = high;
            // The normal at a capsule's surface points away from the nearest point of its segment.
            const Vec3 p(x, top, z);
            const float along = std::clamp(glm::dot(p - a, axis), 0.0f, 2.0f * halfSegment);
            const Vec3 n = p - (a + axis * along);
            const float length = glm::length(n);
            topNormalUp = length > 0.0f ? n.y / length : 1.0f;
            return true;
        }
    }
    return false;
}

NavigationSolid NavigationSolid::GrownAcross(float margin) const {
    WorldShape grown = shape;
    if (grown.shape == ColliderShape::Box) {
        // Each axis grows by how level it lies: a standing box keeps its height.
        const glm::mat3 axes = glm::mat3_cast(shape.rotation);
        for (int i = 0; i < 3; ++i) grown.halfExtents[i] += margin * std::hypot(axes[i].x, axes[i].z);
    } else {
        grown.radius += margin;
    }
    return NavigationSolid(grown, kind);
}

}  // namespace velmora
