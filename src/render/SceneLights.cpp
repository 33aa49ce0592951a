/*
 * Sorts a frame's lights into one sun and a short list of point lights, in arrays laid out for the
 * part shader. Choose clears its earlier results, filters the lights in one pass, then ranks the
 * point lights left by distance. Radiance serves both to filter out black lights and to fill the
 * stored colours.
 */
#include "render/SceneLights.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/effects/Light.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 Radiance(const Light& light) {
    const float intensity = std::isfinite(light.intensity) ? std::max(light.intensity, 0.0f) : 0.0f;
    glm::vec3 c = glm::max(light.color, glm::vec3(0.0f));
    if (!Finite(c)) c = glm::vec3(0.0f);
    return c * intensity;
}

}  // namespace

void SceneLights::Choose(const std::vector<const Light*>& lights, const glm::vec3& lookPoint, int maxPoints) {
    hasSun = false;
    sunColor = glm::vec3(0.0f);
    pointCount = 0;
    candidates.clear();
    for (const Light* light : lights) {
        if (light->kind == LightKind::Directional) {
            if (hasSun) continue;
            const glm::vec3 forward = light->Object().Forward();
            // Tested before hasSun is set, so a later directional light can still become the sun
            // when this one has no usable direction.
            if (!Finite(forward) || glm::dot(forward, forward) < 1e-8f) continue;
            hasSun = true;
            sunDirection = glm::normalize(forward);
            sunColor = Radiance(*light);
            continue;
        }
        const glm::vec3 p = light->Object().Position();
        // The negated comparison also turns away a NaN range.
        if (!Finite(p) || !(light->range > 0.0f) || !std::isfinite(light->range)) continue;
        // A black light would only take a slot from one that shows.
        if (Radiance(*light) == glm::vec3(0.0f)) continue;
        const glm::vec3 d = p - lookPoint;
        candidates.push_back({glm::dot(d, d), light});
    }
    const int wanted = std::clamp(maxPoints, 0, kMaxPointLights);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(wanted), candidates.size());
    // Only the front needs order: with 20 candidates and 4 wanted, the other 16 stay unsorted.
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.distance2 < b.distance2; });
    for (std::size_t i = 0; i < count; ++i) {
        const Light& light = *candidates[i].light;
        pointPositions[i] = glm::vec4(light.Object().Position(), light.range);
        pointColors[i] = glm::vec4(Radiance(light), 0.0f);
    }
    pointCount = static_cast<int>(count);
    // Slots past the chosen lights stay dark, for shaders that have more slots than lights.
    for (std::size_t i = count; i < pointPositions.size(); ++i) {
        // The shader divides by w, so an empty slot still needs a range above zero.
        pointPositions[i] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        pointColors[i] = glm::vec4(0.0f);
    }
}

}  // namespace velmora
