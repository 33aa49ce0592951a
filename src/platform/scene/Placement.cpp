/*
 * Builds rotations from a yaw, Euler angles or a direction, and reads Euler angles back; callers
 * use degrees, the trigonometry radians.
 */
#include "platform/scene/Placement.h"

#include <cmath>

namespace velmora {

Quat YawRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), kWorldUp); }

Quat EulerRotation(const Vec3& degrees) {
    const Quat y = glm::angleAxis(glm::radians(degrees.y), kWorldUp);
    const Quat x = glm::angleAxis(glm::radians(degrees.x), kWorldRight);
    const Quat z = glm::angleAxis(glm::radians(degrees.z), kWorldForward);
    return y * x * z;
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of y * x * z: pitch from the rotated forward, yaw and roll around it.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees yaw and roll turn about the same axis, so yaw takes it all:
        // (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::degrees(Vec3(x, y, z));
}

Quat LookRotation(const Vec3& direction, const Vec3& up) {
    const float length = glm::length(direction);
    if (length < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 f = direction / length;
    Vec3 r = glm::cross(up, f);
    // Looking along up leaves no cross product to normalize, so the world's forward stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(kWorldForward, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace velmora
