#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/visual/Camera.h"
#include "render/CameraView.h"
#include "render/RenderQuality.h"
#include "render/SceneShaders.h"
#include "render/ShadowFit.h"

namespace velmora {

namespace {

// What the window shows when the scene has no camera to draw from.
constexpr float kNoCameraColor[3] = {0.05f, 0.05f, 0.07f};
// Shadow map texture unit.
constexpr GLint kShadowUnit = 1;
// Shadow bias: the normal offset in shadow texels, the depth bias in map depth, and the slope
// offset used while drawing the map. Together they keep flat lit ground free of acne while
// contact shadows under feet stay attached.
constexpr float kNormalOffsetTexels = 1.5f;
constexpr float kDepthBias = 0.0006f;
constexpr float kSlopeOffset = 2.0f, kConstantOffset = 2.0f;

static_assert(shaders::kPointLightSlots[shaders::kPointLightVariants - 1] == SceneLights::kMaxPointLights,
              "the largest part shader variant holds every point light a frame may choose");

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

glm::vec2 FogRange(const Camera& camera) {
    const float start = std::max(camera.fogStart, 0.0f);
    if (!(camera.fogEnd > start)) return {start, 0.0f};
    return {start, 1.0f / (camera.fogEnd - start)};
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

int SceneRenderer::PartVariant(SurfacePattern pattern, bool shadows, int pointLightVariant) {
    return (static_cast<int>(pattern) * 2 + (shadows ? 1 : 0)) * shaders::kPointLightVariants + pointLightVariant;
}

bool SceneRenderer::Init(std::string& error) {
    for (int p = 0; p < kSurfacePatternCount; ++p)
        for (int s = 0; s < 2; ++s)
            for (int l = 0; l < shaders::kPointLightVariants; ++l) {
                PartProgram& program = partPrograms[PartVariant(static_cast<SurfacePattern>(p), s == 1, l)];
                std::string defines = "#define POINT_LIGHTS " + std::to_string(shaders::kPointLightSlots[l]) + "\n";
                if (s) defines += "#define SHADOWS\n";
                if (s || shaders::kPointLightSlots[l] > 0) defines += "#define PIXEL_LIGHT\n";
                if (p == static_cast<int>(SurfacePattern::Ground)) defines += "#define GROUND\n";
                if (p == static_cast<int>(SurfacePattern::Stone)) defines += "#define STONE\n";
                defines += shaders::kPartCommon;
                if (!program.shader.Build("part", shaders::kPartVertex, shaders::kPartFragment, error, defines))
                    return false;
                const GlShader& g = program.shader;
                program.pointSlots = shaders::kPointLightSlots[l];
                program.viewProjection = g.Uniform("uViewProjection");
                program.eye = g.Uniform("uEye");
                program.sunDirection = g.Uniform("uSunDirection");
                program.sunColor = g.Uniform("uSunColor");
                program.ambient = g.Uniform("uAmbient");
                program.fogColor = g.Uniform("uFogColor");
                program.fog = g.Uniform("uFog");
                program.pointPositions = g.Uniform("uPointPositions");
                program.pointColors = g.Uniform("uPointColors");
                program.shadowMatrix = g.Uniform("uShadowMatrix");
                program.shadowBias = g.Uniform("uShadowBias");
                program.shadowTexel = g.Uniform("uShadowTexel");
                program.shadowMap = g.Uniform("uShadowMap");
                g.Use();
                glUniform1i(program.shadowMap, kShadowUnit);
            }
    if (!shadowShader.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    if (!skyShader.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!particleRenderer.Init(error) || !frameTarget.Init(error)) return false;
    shadowViewProjection = shadowShader.Uniform("uViewProjection");
    skyInverse = skyShader.Uniform("uInverseViewProjection");
    skyColor = skyShader.Uniform("uSkyColor");
    skyHorizon = skyShader.Uniform("uHorizonColor");
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVao);
    meshes.Init();
    ready = true;
    return true;
}

std::optional<glm::mat4> SceneRenderer::ViewProjection(const Scene& scene, glm::ivec2 drawableSize) {
    const Camera* camera = FindDrawingCamera(scene);
    if (!camera) return std::nullopt;
    const auto view = MakeCameraView(*camera, drawableSize);
    if (!view) return std::nullopt;
    return view->viewProjection;
}

void SceneRenderer::NoticeSceneChange(const Scene& scene) {
    // A new scene may sit where the old one was: the engine's load count tells them apart.
    const std::uint64_t load = Engine::HasCurrent() ? Engine::Current().SceneLoadCount() : 0;
    if (&scene == lastScene && load == lastSceneLoad) return;
    lastScene = &scene;
    lastSceneLoad = load;
    particles.Clear();
    seeThrough.Clear();
}

void SceneRenderer::Render(Scene& scene, glm::ivec2 drawableSize, float frameSeconds) {
    stats = RenderStats{};
    if (!ready || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    const RenderQuality& quality = RenderQualityFor(Graphics::QualityLevel());
    NoticeSceneChange(scene);
    contents.Gather(scene);
    const float scaled = std::isfinite(frameSeconds) ? std::max(frameSeconds, 0.0f) * GameTime::scale : 0.0f;
    particles.Update(contents.effects, scaled, quality.particleBudget);
    stats.particlesAlive = particles.AliveCount();

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Camera* camera = FindDrawingCamera(scene);
    const std::optional<CameraView> view = camera ? MakeCameraView(*camera, drawableSize) : std::nullopt;
    if (!view) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableSize.x, drawableSize.y);
        glClearColor(kNoCameraColor[0], kNoCameraColor[1], kNoCameraColor[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    stats.hasCamera = true;

    lights.Choose(contents.lights, view->lookPoint, quality.pointLights);
    std::optional<ShadowFit> fit;
    if (quality.Shadows() && lights.hasSun && lights.sunColor != glm::vec3(0.0f) &&
        shadowMap.EnsureSize(quality.shadowMapSize))
        fit = FitShadow(*view, lights.sunDirection, quality.shadowMapSize);
    // Fades run in real time, so that a wall that stood in the way clears under the pause menu.
    seeThrough.Update(contents, *view, std::isfinite(frameSeconds) ? std::max(frameSeconds, 0.0f) : 0.0f);
    drawList.Build(contents, *view, fit ? &*fit : nullptr, static_cast<float>(GameTime::time), &seeThrough);
    meshes.UploadInstances(drawList.Rows().data(), drawList.Rows().size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view is left-handed, which turns outward counter-clockwise triangles clockwise.
    glFrontFace(GL_CW);
    if (fit) DrawShadowMap(*fit);

    glm::ivec2 renderSize = drawableSize;
    bool offscreen = false;
    // The player's render scale comes on top of the quality level's own.
    const float renderScale = quality.renderScale * std::clamp(Graphics::RenderScale(), 0.1f, 1.0f);
    if (renderScale < 1.0f) {
        renderSize = glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * renderScale)), glm::ivec2(1));
        offscreen = frameTarget.EnsureSize(renderSize);
        if (!offscreen) renderSize = drawableSize;
    }
    if (offscreen)
        frameTarget.Bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, renderSize.x, renderSize.y);
    // Looking wholly below the horizon, the sky cannot show: what no part covers lies beyond
    // the level, as far as the fog is thick. Otherwise the sky pass paints it.
    const bool skyInView = SeesAboveHorizon(*view);
    const glm::vec3 clear = skyInView ? Rgb(camera->background) : Rgb(camera->fogColor);
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ++frameNumber;
    frameView = &*view;
    frameShadow = fit ? &*fit : nullptr;
    framePointVariant = 0;
    while (shaders::kPointLightSlots[framePointVariant] < lights.pointCount) ++framePointVariant;
    if (fit) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
        glActiveTexture(GL_TEXTURE0);
    }
    DrawParts();
    if (skyInView) DrawSky(*view);

    // Everything from here on is blended over what is drawn and tested against its depth
    // without writing any: what lies behind a see-through part still shows through it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::vec2 fogRange = FogRange(*camera);
    const ParticleFog fog{Rgb(camera->fogColor), fogRange.x, fogRange.y};
    // Discs face the camera (or the sky) whichever way they are wound.
    glDisable(GL_CULL_FACE);
    // Round shadows lie on the ground, under everything see-through.
    stats.drawCalls += particleRenderer.DrawGroundShadows(drawList.GroundShadows(), *view, fog);
    DrawSeeThrough();
    glDisable(GL_CULL_FACE);
    stats.drawCalls += particleRenderer.Draw(particles, *view, fog);

    if (offscreen) {
        frameTarget.ScaleToScreen(drawableSize);
        ++stats.drawCalls;
    }
    stats.partsDrawn = drawList.PartsDrawn();
    stats.shadowCasters = fit ? drawList.ShadowCasters() : 0;
    stats.pointLights = lights.pointCount;
    stats.sceneryFaded = seeThrough.Fading();
    stats.shadows = fit.has_value();
    stats.renderScale = offscreen ? renderScale : 1.0f;
    stats.renderSize = renderSize;
    Finish(drawableSize);
}

void SceneRenderer::DrawShadowMap(const ShadowFit& fit) {
    shadowMap.BeginDrawing();
    shadowShader.Use();
    glUniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, glm::value_ptr(fit.viewProjection));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    for (const DrawBatch& b : drawList.Shadow()) {
        meshes.DrawInstanced(b.mesh, b.first, b.count);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::UsePartProgram(SurfacePattern pattern) {
    PartProgram& p = partPrograms[PartVariant(pattern, frameShadow != nullptr, framePointVariant)];
    p.shader.Use();
    if (p.preparedFrame == frameNumber) return;
    p.preparedFrame = frameNumber;
    const CameraView& view = *frameView;
    const Camera& camera = *view.camera;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.eye, 1, glm::value_ptr(view.position));
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(lights.sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(lights.sunColor));
    const glm::vec3 ambient = Rgb(camera.ambient), fogColor = Rgb(camera.fogColor);
    glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(fogColor));
    const glm::vec2 fog = FogRange(camera);
    glUniform2f(p.fog, fog.x, fog.y);
    if (p.pointSlots > 0) {
        glUniform4fv(p.pointPositions, p.pointSlots, glm::value_ptr(lights.pointPositions[0]));
        glUniform4fv(p.pointColors, p.pointSlots, glm::value_ptr(lights.pointColors[0]));
    }
    if (frameShadow) {
        // Clip space -1..1 to texture space 0..1.
        const glm::mat4 toTexture =
            glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        const glm::mat4 shadowMatrix = toTexture * frameShadow->viewProjection;
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniform2f(p.shadowBias, kNormalOffsetTexels * frameShadow->texelSize, kDepthBias);
        // The fade at the map's edge: the last twentieth of the covered square.
        glUniform2f(p.shadowTexel, 1.0f / static_cast<float>(shadowMap.Size()), 0.05f);
    }
}

void SceneRenderer::DrawParts() {
    for (const DrawBatch& b : drawList.Opaque()) {
        UsePartProgram(b.pattern);
        meshes.DrawInstanced(b.mesh, b.first, b.count);
        ++stats.drawCalls;
    }
}

void SceneRenderer::DrawSky(const CameraView& view) {
    // Only where no part was drawn: the triangle lies at the far plane.
    const Camera& camera = *view.camera;
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    skyShader.Use();
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    const glm::vec3 sky = Rgb(camera.background), horizon = Rgb(camera.fogColor);
    glUniform3fv(skyColor, 1, glm::value_ptr(sky));
    glUniform3fv(skyHorizon, 1, glm::value_ptr(horizon));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawSeeThrough() {
    if (drawList.SeeThrough().empty()) return;
    // Closed shapes show their front only, so that a shield blends once, not twice. Faded level
    // geometry keeps its pattern.
    glEnable(GL_CULL_FACE);
    for (const DrawBatch& b : drawList.SeeThrough()) {
        UsePartProgram(b.pattern);
        meshes.DrawInstanced(b.mesh, b.first, b.count);
        ++stats.drawCalls;
    }
}

void SceneRenderer::Finish(glm::ivec2 drawableSize) {
    // Leave GL as the HUD expects to find it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    frameView = nullptr;
    frameShadow = nullptr;
}

}  // namespace velmora
