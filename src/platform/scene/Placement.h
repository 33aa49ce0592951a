#pragma once
// A scene object's placement relative to its parent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace velmora {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Placement {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

// World axes: +y is up, +z is the world's forward, +x its right.
inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// Rotation of `degrees` about the vertical axis (positive turns +z toward +x).
Quat YawRotation(float degrees);
// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerRotation(const Vec3& degrees);
// Euler angles in degrees of a rotation (the inverse of EulerRotation).
Vec3 EulerAngles(const Quat& rotation);
// Rotation whose forward points along `direction` with the world's up kept up.
Quat LookRotation(const Vec3& direction, const Vec3& up = kWorldUp);

}  // namespace velmora
