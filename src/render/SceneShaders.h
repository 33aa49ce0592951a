#pragma once
// The GLSL of the 3D view, in the common subset of GLSL 3.30 core and GLSL ES 3.00 (GlShader
// puts the version line in front).

namespace velmora::shaders {

// Parts: instanced, lit by the sun, the ambient and point lights, fogged. They come in variants
// by define: SHADOWS (the sun's shadow map), GROUND or STONE (the patterns of level geometry
// that has no look of its own), POINT_LIGHTS n (slots for point lights), PIXEL_LIGHT (light
// worked out per pixel, with shadows or point lights; otherwise per vertex).
// kPartCommon (precision, the light uniforms and functions both stages use) goes before each.
extern const char* const kPartCommon;
extern const char* const kPartVertex;
extern const char* const kPartFragment;
// Parts into the sun's shadow map: depth only.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky behind everything: the camera's background overhead, fading to the fog colour at
// the horizon.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft discs, instanced: particles facing the camera, and the round shadows under characters
// lying on the ground when there is no shadow map.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// The point light slot counts the part shader is built with; a frame uses the smallest that
// holds its lights.
inline constexpr int kPointLightSlots[] = {0, 1, 2, 4, 8};
inline constexpr int kPointLightVariants = 5;

}  // namespace velmora::shaders
