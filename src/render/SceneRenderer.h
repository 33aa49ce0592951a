#pragma once
// The 3D view: draws the scene as its first active camera sees it into the default framebuffer
// (the HUD is drawn over it afterwards). It reads the scene and writes nothing into it, apart
// from taking each particle effect's pending particles.
//
// One frame: the sun's shadow map (high quality only), the opaque parts with one instanced call
// per shape and shader variant, the sky where nothing was drawn (when the view reaches above
// the horizon), round shadows under the characters (without a shadow map), the see-through
// parts back to front (scenery in the camera's way among them, faded), then the particles. At low quality the view is drawn at a reduced
// resolution offscreen and scaled up. Every list and buffer keeps its room between frames, so
// a steady frame allocates nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "render/DrawList.h"
#include "render/FrameTarget.h"
#include "render/GlShader.h"
#include "render/MeshLibrary.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSystem.h"
#include "render/SceneContents.h"
#include "render/SceneLights.h"
#include "render/SceneShaders.h"
#include "render/SeeThroughScenery.h"
#include "render/ShadowMap.h"

namespace velmora {

class Scene;

struct RenderStats {
    int drawCalls = 0;
    std::size_t partsDrawn = 0;
    std::size_t shadowCasters = 0;
    std::size_t particlesAlive = 0;
    int pointLights = 0;
    // Scenery objects drawn see-through because they stand, or stood, in the camera's way.
    std::size_t sceneryFaded = 0;
    bool shadows = false;
    bool hasCamera = false;
    float renderScale = 1.0f;
    glm::ivec2 renderSize{0};
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds shaders and meshes; the GL context must be current. On failure `error` holds the
    // driver's log of the shader that failed.
    bool Init(std::string& error);
    // `frameSeconds` of real time since the last frame: particles move by it times the time
    // scale (0 draws the same frame again).
    void Render(Scene& scene, glm::ivec2 drawableSize, float frameSeconds);
    RenderStats LastStats() const { return stats; }

    // The drawing camera's view-projection for a drawable of that size; nothing without a
    // camera. Clip space runs -1..1; ProjectToPixels (CameraView.h) turns it into pixels.
    static std::optional<glm::mat4> ViewProjection(const Scene& scene, glm::ivec2 drawableSize);

    const ParticleSystem& Particles() const { return particles; }
    const SeeThroughScenery& SceneryInTheWay() const { return seeThrough; }

private:
    void NoticeSceneChange(const Scene& scene);
    void DrawShadowMap(const ShadowFit& fit);
    void DrawParts();
    void DrawSky(const CameraView& view);
    void DrawSeeThrough();
    void Finish(glm::ivec2 drawableSize);

    // One variant of the part shader: its program, its uniforms, and the frame whose values it
    // was last given (each is set up once per frame, when first used).
    struct PartProgram {
        GlShader shader;
        GLint viewProjection = -1, eye = -1, sunDirection = -1, sunColor = -1, ambient = -1, fogColor = -1, fog = -1,
              pointPositions = -1, pointColors = -1, shadowMatrix = -1, shadowBias = -1, shadowTexel = -1,
              shadowMap = -1;
        int pointSlots = 0;
        std::uint64_t preparedFrame = 0;
    };
    static constexpr int kPartVariants = kSurfacePatternCount * 2 * shaders::kPointLightVariants;
    static int PartVariant(SurfacePattern pattern, bool shadows, int pointLightVariant);
    // Makes this frame's variant for `pattern` current, giving it the frame's values if it has
    // not had them yet.
    void UsePartProgram(SurfacePattern pattern);

    std::array<PartProgram, kPartVariants> partPrograms;
    int framePointVariant = 0;
    GlShader shadowShader, skyShader;
    const CameraView* frameView = nullptr;
    const ShadowFit* frameShadow = nullptr;
    std::uint64_t frameNumber = 0;
    GLint shadowViewProjection = -1, skyInverse = -1, skyColor = -1, skyHorizon = -1;
    GLuint emptyVao = 0;
    MeshLibrary meshes;
    ShadowMap shadowMap;
    FrameTarget frameTarget;
    ParticleSystem particles;
    ParticleRenderer particleRenderer;
    SceneContents contents;
    SceneLights lights;
    SeeThroughScenery seeThrough;
    DrawList drawList;
    RenderStats stats;
    const Scene* lastScene = nullptr;
    std::uint64_t lastSceneLoad = 0;
    bool ready = false;
};

}  // namespace velmora
