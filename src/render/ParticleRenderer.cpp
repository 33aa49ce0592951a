/*
 * Draws particles and ground shadows through one path: Draw and DrawGroundShadows each refill the
 * shared `rows`, and DrawRows uploads them and issues a single instanced call. The two differ in
 * the axes the quad is spread along and in the fog tint factor. Init must have succeeded before
 * either is called.
 */
#include "render/ParticleRenderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "render/CameraView.h"
#include "render/ParticleSystem.h"
#include "render/SceneShaders.h"

namespace velmora {

ParticleRenderer::~ParticleRenderer() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (corners) glDeleteBuffers(1, &corners);
    if (instances) glDeleteBuffers(1, &instances);
}

bool ParticleRenderer::Init(std::string& error) {
    // A failed build returns before any GL object is made, leaving the names at 0 for the
    // destructor to skip.
    if (!shader.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
    viewProjection = shader.Uniform("uViewProjection");
    axisX = shader.Uniform("uAxisX");
    axisY = shader.Uniform("uAxisY");
    fogTints = shader.Uniform("uFogTints");
    eye = shader.Uniform("uEye");
    fogColor = shader.Uniform("uFogColor");
    fogRange = shader.Uniform("uFog");

    // Corners in triangle strip order: lower left, lower right, upper left, upper right.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &corners);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glEnableVertexAttribArray(1);
    // These pointers can be fixed once because a draw always starts at row 0. They refer to the
    // buffer by name, so they stay valid when DrawRows gives it new storage.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Row),
                          reinterpret_cast<const void*>(offsetof(Row, centerSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Row), reinterpret_cast<const void*>(offsetof(Row, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    rows.reserve(ParticleSystem::kDefaultCapacity);
    return true;
}

int ParticleRenderer::Draw(const ParticleSystem& particles, const CameraView& view, const ParticleFog& fog) {
    // Clearing keeps the vector's memory, so a steady particle count needs no new allocation.
    rows.clear();
    for (const Particle& p : particles.Particles())
        rows.push_back({glm::vec4(p.position, p.CurrentSize()), glm::vec4(p.color, p.Opacity())});
    return DrawRows(view, fog, view.right, view.up, 1.0f);
}

int ParticleRenderer::DrawGroundShadows(const std::vector<glm::vec4>& shadows, const CameraView& view,
                                        const ParticleFog& fog) {
    rows.clear();
    // The quad spans the disc's diameter.
    for (const glm::vec4& s : shadows)
        rows.push_back({glm::vec4(glm::vec3(s), 2.0f * s.w), glm::vec4(0.0f, 0.0f, 0.0f, kShadowOpacity)});
    // The world's x and z axes lay the quad flat on the ground, whereas Draw uses the camera's
    // right and up to face the viewer.
    return DrawRows(view, fog, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 0.0f);
}

int ParticleRenderer::DrawRows(const CameraView& view, const ParticleFog& fog, const glm::vec3& x, const glm::vec3& y,
                               float tints) {
    // With no rows, neither the buffer nor any GL state is touched.
    if (rows.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Counted in rows, with room to spare: 300 rows reserve 450, and the first upload reserves at
    // least 256.
    if (rows.size() > capacity) capacity = std::max(rows.size() + rows.size() / 2, std::size_t{256});
    // Orphaned each time, so the driver need not wait for the last draw that read it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Row)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(rows.size() * sizeof(Row)), rows.data());

    // Blending and depth writes are not set in this function, so the caller must have them as the
    // discs need before drawing.
    shader.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(axisX, 1, glm::value_ptr(x));
    glUniform3fv(axisY, 1, glm::value_ptr(y));
    glUniform3fv(eye, 1, glm::value_ptr(view.position));
    glUniform3fv(fogColor, 1, glm::value_ptr(fog.color));
    glUniform2f(fogRange, fog.start, fog.inverseRange);
    glUniform1f(fogTints, tints);
    glBindVertexArray(vao);
    // Four corners for each instance, one instance per row. The vertex array and the shader stay
    // bound afterwards.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(rows.size()));
    return 1;
}

}  // namespace velmora
