#include "render/Frustum.h"

#include <glm/geometric.hpp>

namespace velmora {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // A point is inside when -w <= x, y, z <= w: each plane is the row for w plus or minus the row
    // for one axis.
    const glm::vec4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 rowY(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 rowZ(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (glm::vec4& p : f.planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::IntersectsSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace velmora
