/*
 * Answers plane geometry questions about an upright, turned box: growing it, testing points,
 * finding corners and its world bounds. The y of each Vec2 here holds world z.
 */
#include "platform/navigation/NavigationFootprint.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

Vec2 Across(const Vec2& axis) { return Vec2(-axis.y, axis.x); }

}  // namespace

NavigationFootprint NavigationFootprint::Grown(float margin) const {
    NavigationFootprint grown = *this;
    grown.half += Vec2(margin);
    return grown;
}

bool NavigationFootprint::Contains(float x, float z, float margin) const {
    const Vec2 d(x - center.x, z - center.y);
    // With a unit axis, each dot product is a distance along one side, so margin adds in world
    // units and edges count as inside.
    return std::abs(glm::dot(d, axis)) <= half.x + margin && std::abs(glm::dot(d, Across(axis))) <= half.y + margin;
}

void NavigationFootprint::Corners(Vec2 (&corners)[4]) const {
    const Vec2 u = axis * half.x;
    const Vec2 v = Across(axis) * half.y;
    corners[0] = center - u - v;
    corners[1] = center + u - v;
    corners[2] = center + u + v;
    corners[3] = center - u + v;
}

Bounds NavigationFootprint::WorldBounds() const {
    // The rectangle's reach along each world axis.
    const float reachX = std::abs(axis.x) * half.x + std::abs(axis.y) * half.y;
    // With axis (0.6, 0.8) and half (2, 1), reachX is 1.2 + 0.8 = 2 and reachZ is 1.6 + 0.6 = 2.2.
    const float reachZ = std::abs(axis.y) * half.x + std::abs(axis.x) * half.y;
    const float height = std::max(top - bottom, 0.0f);
    return {Vec3(center.x, bottom + 0.5f * height, center.y), Vec3(reachX, 0.5f * height, reachZ)};
}

}  // namespace velmora
