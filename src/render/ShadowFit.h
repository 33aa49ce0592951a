#pragma once
// Where the sun's shadow map looks: an orthographic view along the sunlight, fitted around the
// ground the camera sees up to a shadow distance (the hero's surroundings), rounded so that it
// keeps its size and moves in whole texels as the camera follows (no shimmering edges).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/Frustum.h"

namespace velmora {

struct CameraView;

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};
    Frustum frustum;
    glm::vec3 center{0.0f};
    float radius = 0.0f;     // half the width of the covered square, in distance units
    float texelSize = 0.0f;  // distance units per shadow map texel
};

// How far from the eye shadows are drawn.
inline constexpr float kShadowDistance = 32.0f;

ShadowFit FitShadow(const CameraView& view, const glm::vec3& sunDirection, int mapSize);

}  // namespace velmora
