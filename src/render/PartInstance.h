#pragma once
// One drawn part as the GPU takes it: a row of the per-instance buffer.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace velmora {

// How a surface is patterned in the shader, from its world position (each its own shader
// variant, so parts are batched by it).
enum class SurfacePattern { Plain = 0, Ground = 1, Stone = 2 };
inline constexpr int kSurfacePatternCount = 3;

struct PartInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // rgb, alpha
    // x: glow 0..1; y: capsule stretch (how far each cap is pushed from the equator, in the
    // mesh's unit space); z, w: unused.
    glm::vec4 params{0.0f};
};

static_assert(sizeof(PartInstance) == 24 * sizeof(float), "the instance buffer is read as tightly packed floats");

}  // namespace velmora
