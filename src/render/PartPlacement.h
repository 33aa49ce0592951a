#pragma once
// How a part is placed in the world, shared by the draw list, the search for scenery in the way
// and the HUD's bars over heads: an object's (or a shape's) placement as a matrix, a part's Euler
// turn, the longest axis of a placed matrix (for bounding spheres), and how tall a look stands.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"

namespace velmora::parts {

inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

inline glm::mat4 Placed(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

// Euler degrees applied x, then y, then z.
inline glm::quat PartRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
           glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

inline float LargestAxis(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The highest point of a look at rest above its object's origin (the feet), in distance units
// after the object's scale: 0 for a look with nothing shown above it, at most `tallest`.
inline float RestHeight(const Visual& visual, float tallest) {
    float top = 0.0f;
    for (const VisualPart& part : visual.parts)
        if (visual.IsShown(part)) top = std::max(top, part.position.y + 0.5f * part.size.y);
    const float height = top * std::abs(visual.Object().WorldScale().y);
    return std::isfinite(height) ? std::clamp(height, 0.0f, tallest) : 0.0f;
}

// Level geometry whose top lies this close to y = 0 is ground: patterned as turf, casting no
// shadow, and never in the way of the camera.
inline constexpr float kGroundTop = 0.35f;

}  // namespace velmora::parts
