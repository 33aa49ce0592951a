#pragma once
// The lights of one frame: the sun (the first active directional light) and the point lights
// nearest to where the camera looks, as many as the quality level allows.

#include <array>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace velmora {

class Light;

struct SceneLights {
    static constexpr int kMaxPointLights = 8;

    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the sunlight travels, unit length
    glm::vec3 sunColor{0.0f};                   // colour × intensity
    int pointCount = 0;
    // The chosen lights first; the slots after them are black (range 1).
    std::array<glm::vec4, kMaxPointLights> pointPositions{};  // xyz, range
    std::array<glm::vec4, kMaxPointLights> pointColors{};     // colour × intensity, unused w

    // `lights` in scene order; at most `maxPoints` (clamped to kMaxPointLights) point lights.
    void Choose(const std::vector<const Light*>& lights, const glm::vec3& lookPoint, int maxPoints);

private:
    struct Candidate {
        float distance2;
        const Light* light;
    };
    std::vector<Candidate> candidates;
};

}  // namespace velmora
