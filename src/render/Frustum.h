#pragma once
// The six planes of a view volume, for throwing away what cannot be seen before it is drawn.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace velmora {

class Frustum {
public:
    // From a view-projection matrix whose clip space runs -1..1 on every axis.
    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside one of the planes.
    bool IntersectsSphere(const glm::vec3& center, float radius) const;

private:
    std::array<glm::vec4, 6> planes{};  // inward normals, normalised
};

}  // namespace velmora
