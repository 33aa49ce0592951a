#pragma once
// Draws soft discs, all of one kind in one instanced call, blended over the scene without
// writing depth: the particle system's particles facing the camera, and the round shadows that
// stand in for the shadow map under characters at the lower qualities.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/GlShader.h"

namespace velmora {

class ParticleSystem;
struct CameraView;

struct ParticleFog {
    glm::vec3 color{0.0f};
    float start = 0.0f;
    float inverseRange = 0.0f;  // 0: no fog
};

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool Init(std::string& error);
    // Draws into the bound framebuffer; each returns the draw calls made (0 or 1).
    int Draw(const ParticleSystem& particles, const CameraView& view, const ParticleFog& fog);
    // `shadows`: xyz the point on the ground, w the radius.
    int DrawGroundShadows(const std::vector<glm::vec4>& shadows, const CameraView& view, const ParticleFog& fog);

    // How dark a round shadow is at its middle.
    static constexpr float kShadowOpacity = 0.45f;

private:
    struct Row {
        glm::vec4 centerSize;
        glm::vec4 color;
    };
    int DrawRows(const CameraView& view, const ParticleFog& fog, const glm::vec3& axisX, const glm::vec3& axisY,
                 float fogTints);

    GlShader shader;
    GLuint vao = 0, corners = 0, instances = 0;
    std::size_t capacity = 0;
    std::vector<Row> rows;
    GLint viewProjection = -1, axisX = -1, axisY = -1, eye = -1, fogColor = -1, fogRange = -1, fogTints = -1;
};

}  // namespace velmora
