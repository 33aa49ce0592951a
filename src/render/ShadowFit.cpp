#include "render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/CameraView.h"

namespace velmora {

namespace {

// Room around the seen ground for what stands on it, and how far toward the sun casters may be.
constexpr float kMargin = 3.0f;
constexpr float kCasterReach = 60.0f;
// The covered square grows and shrinks in steps of this, not continuously.
constexpr float kRadiusStep = 2.0f;

}  // namespace

ShadowFit FitShadow(const CameraView& view, const glm::vec3& sunDirection, int mapSize) {
    const float distance = std::min(view.farPlane, kShadowDistance);
    const float ty = std::tan(glm::radians(view.fieldOfView) * 0.5f), tx = ty * view.aspect;
    // The seen ground: the eye's corner rays, stopped at the ground or at the shadow distance.
    glm::vec3 points[9];
    int n = 0;
    points[n++] = view.position + view.forward * view.nearPlane;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 ray = view.forward + view.right * (sx * tx) + view.up * (sy * ty);
            const float along = glm::length(ray);
            const glm::vec3 dir = ray / along;
            float t = distance;
            if (dir.y < -1e-3f) t = std::clamp(-view.position.y / dir.y, view.nearPlane, distance);
            points[n++] = view.position + dir * t;
            points[n++] = view.position + dir * view.nearPlane;
        }
    glm::vec3 centroid(0.0f);
    for (int i = 0; i < n; ++i) centroid += points[i];
    centroid /= static_cast<float>(n);
    float radius = 0.0f;
    for (int i = 0; i < n; ++i) radius = std::max(radius, glm::length(points[i] - centroid));
    radius = std::ceil((radius + kMargin) / kRadiusStep) * kRadiusStep;

    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Whole texels in the light's own axes.
    const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 local = glm::vec3(turn * glm::vec4(centroid, 1.0f));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const glm::vec3 center = glm::vec3(glm::inverse(turn) * glm::vec4(local, 1.0f));

    const float back = radius + kCasterReach;
    const glm::mat4 lightView = glm::lookAtLH(center - dir * back, center, up);
    const glm::mat4 lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius);
    ShadowFit fit;
    fit.viewProjection = lightProjection * lightView;
    fit.frustum = Frustum::FromViewProjection(fit.viewProjection);
    fit.center = center;
    fit.radius = radius;
    fit.texelSize = texel;
    return fit;
}

}  // namespace velmora
