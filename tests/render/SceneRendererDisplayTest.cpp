/*
 * Renders small JSON scenes through SceneRenderer in a real window and judges them by mean colours
 * at the pixels where known world points project, and by the counters in LastStats. A test opens
 * the window or skips, loads a scene, runs a world frame, then calls Draw, which sets the quality,
 * renders and reads the picture back. World, renderer and window size are shared through the
 * fixture. LastStats describes the latest render, so it has to be read before the next Draw.
 * Colour limits are on a 0 to 255 scale and leave wide margins, since lighting and drivers shift
 * exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/effects/Light.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"
#include "render/CameraView.h"
#include "render/GlShader.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "support/MeanColour.h"
#include "support/SceneInWindow.h"

namespace velmora {
namespace {

// The sun, a camera one unit up looking along +z (its upper half sees sky), the ground as a
// bare static collider, and the objects of the test.
std::string SceneWith(const std::string& objects, const std::string& sun = "[50, 30, 0]") {
    // Both arguments are pasted in as raw JSON. The comma before the extra objects is added only
    // when there are some, as a trailing comma would make the array invalid. The ground is 1 thick
    // and centred at -0.5, so its top lies at y = 0, which the shadow test relies on.
    return R"({"objects": [
        {"name": "Sun", "rotation": )" +
           sun + R"(, "components": [{"type": "Light", "kind": "directional"}]},
        {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [40, 1, 40]}]})" +
           (objects.empty() ? std::string() : ",\n" + objects) + "]}";
}

using test::Mean;
using test::Rgb;

// Sum of the absolute channel differences, so it runs from 0 to 765 and not to 255.
float Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class SceneRendererDisplayTest : public test::SceneInWindow {
protected:
    // The quality level is global state and stays set after the call, so each picture names its
    // own level. The frame is read straight after rendering, before anything else can draw over
    // it.
    RgbImage Draw(int quality, float frameSeconds = 1.0f / 60.0f) {
        Graphics::SetQualityLevel(quality);
        renderer->Render(world.scene(), size, frameSeconds);
        return ReadFrame();
    }
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test body would run on without a window.
#define OPEN_OR_SKIP() \
    if (!Open()) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run"

TEST_F(SceneRendererDisplayTest, ABoxShowsInItsColourWhereItProjectsUnderSkyAndOverGround) {
    OPEN_OR_SKIP();
    world.Load(SceneWith(R"({"name": "Box", "position": [0, 1, 0], "components": [{"type": "Visual", "parts": [
        {"shape": "box", "color": [0.85, 0.12, 0.1], "size": [1.5, 1.5, 1.5]}]}]})"));
    world.Frame();
    const Camera& camera = *world.scene().Find("Camera")->Get<Camera>();
    const Rgb sky{camera.background.r * 255, camera.background.g * 255, camera.background.b * 255};
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        const RgbImage image = Draw(quality);
        // The box centre lies straight ahead of the camera, so this pixel shows the middle of its
        // front face. The paint has about seven times more red than green (0.85 to 0.12), so a
        // factor of 2.5 leaves room for the lighting.
        const Rgb box = Mean(image, Pixel({0, 1, 0}));
        EXPECT_GT(box.r, 70.0f);
        EXPECT_GT(box.r, 2.5f * box.g);
        EXPECT_GT(box.r, 2.5f * box.b);
        // Straight up the sky shows the camera's background; at the horizon it fades into fog.
        EXPECT_LT(Distance(Mean(image, {640, 3}, 3), sky), 12.0f);
        const Rgb ground = Mean(image, {640, 700});
        EXPECT_GT(ground.g, ground.b + 10.0f) << "earthy, not sky";
        EXPECT_GT(ground.r, ground.b);
        EXPECT_GT(Distance(ground, sky), 60.0f);
    }
}

TEST_F(SceneRendererDisplayTest, EachQualityDrawsAtItsScaleAndOnlyHighHasShadows) {
    OPEN_OR_SKIP();
    world.Load(SceneWith(R"({"name": "Box", "position": [0, 1, 0], "components": [{"type": "Visual", "parts": [
        {"shape": "box", "color": [0.85, 0.12, 0.1]}]}]})"));
    world.Frame();
    struct Case {
        int quality;
        float scale;
        glm::ivec2 drawn;
        bool shadows;
    };
    // The window is 1280 by 720, so scale 0.6 gives 768 by 432.
    for (const Case c :
         {Case{0, 0.6f, {768, 432}, false}, Case{1, 1.0f, {1280, 720}, false}, Case{2, 1.0f, {1280, 720}, true}}) {
        SCOPED_TRACE(c.quality);
        const RgbImage image = Draw(c.quality);
        const RenderStats stats = renderer->LastStats();
        EXPECT_TRUE(stats.hasCamera);
        EXPECT_FLOAT_EQ(stats.renderScale, c.scale);
        EXPECT_EQ(stats.renderSize, c.drawn);
        EXPECT_EQ(stats.shadows, c.shadows);
        // The ground has a collider and no Visual, yet it counts as a drawn part.
        EXPECT_EQ(stats.partsDrawn, 2u) << "the box and the ground";
        // Scaled up over the whole window: the far corners are drawn, not left black.
        for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(1278, 718)}) EXPECT_GT(Mean(image, corner, 1).Sum(), 60.0f);
    }
}

TEST_F(SceneRendererDisplayTest, HighQualityShadesTheGroundUnderAnObjectInSunlight) {
    OPEN_OR_SKIP();
    // A slab held up in the air, so the camera sees its shadow on the ground under it.
    world.Load(SceneWith(R"({"name": "Slab", "position": [0, 2.2, 2], "components": [{"type": "Visual", "parts": [
        {"shape": "box", "color": [0.6, 0.6, 0.6], "size": [2, 0.4, 2]}]}]})",
                         "[70, 20, 0]"));
    world.Frame();
    const glm::vec3 sun = world.scene().Find("Sun")->Forward();
    const glm::vec3 slab(0.0f, 2.2f, 2.0f);
    // Follows the sunlight from the slab's centre down to y = 0. The light travels downwards, so
    // sun.y is negative and the factor positive: with sun.y at -0.94 it would be 2.2 / 0.94, about
    // 2.34.
    const glm::vec3 shaded = slab + sun * (slab.y / -sun.y);
    // Same depth as the shadow but four units to the side, clear of a slab that reaches only from
    // x = -1 to 1.
    const glm::vec3 open(-4.0f, 0.0f, shaded.z);
    const RgbImage low = Draw(0);
    const RgbImage high = Draw(2);
    // The same pixel is compared in both pictures, so the ground's own colour cancels out and the
    // shadow remains as the difference.
    const Rgb lowShade = Mean(low, Pixel(shaded)), highShade = Mean(high, Pixel(shaded));
    EXPECT_LT(highShade.Sum(), 0.8f * lowShade.Sum()) << "darker in the shadow at high quality";
    // Away from the shadow both qualities light the ground alike.
    const Rgb lowOpen = Mean(low, Pixel(open)), highOpen = Mean(high, Pixel(open));
    EXPECT_NEAR(highOpen.Sum(), lowOpen.Sum(), 0.1f * lowOpen.Sum());
    EXPECT_GT(renderer->LastStats().shadowCasters, 0u);
}

TEST_F(SceneRendererDisplayTest, ASeeThroughPartBlendsWithWhatIsBehindIt) {
    OPEN_OR_SKIP();
    world.Load(SceneWith(R"({"name": "Box", "position": [0, 1, 0], "components": [{"type": "Visual", "parts": [
            {"shape": "box", "color": [0.9, 0.1, 0.1], "size": [1.5, 1.5, 1.5]}]}]},
        {"name": "Shield", "position": [0.25, 1, -2], "components": [{"type": "Visual", "parts": [
            {"shape": "sphere", "color": [0.1, 0.2, 0.95, 0.5], "size": [0.8, 0.8, 0.8]}]}]})"));
    world.Frame();
    const RgbImage image = Draw(2);
    // The line from the camera through the sphere's centre goes on to the box's front face at x =
    // 0.25 * 5.25 / 4, about 0.33. That is within the half width of 0.75, so red lies behind the
    // blue here.
    const Rgb both = Mean(image, Pixel({0.25f, 1.0f, -2.0f}), 2);
    // A point on the front face near its upper corner, outside the sphere's outline, gives the
    // unblended red.
    const Rgb red = Mean(image, Pixel({-0.6f, 1.6f, -0.75f}), 2);
    EXPECT_GT(both.r, 40.0f) << "the red box shows through";
    EXPECT_GT(both.b, 50.0f) << "tinted by the shield";
    EXPECT_GT(both.b, red.b + 30.0f);
    EXPECT_LT(both.r, red.r - 20.0f);
}

TEST_F(SceneRendererDisplayTest, LevelGeometryWithoutALookShowsAsStoneAndTriggersNotAtAll) {
    OPEN_OR_SKIP();
    world.Load(SceneWith(R"({"name": "Wall", "position": [-2, 1, 2], "components": [
            {"type": "Collider", "size": [2, 2, 0.5]}]},
        {"name": "Zone", "position": [2, 1, 0], "components": [
            {"type": "Collider", "isTrigger": true, "size": [1.5, 1.5, 1.5]}]})"));
    world.Frame();
    const RgbImage image = Draw(1);
    // The wall is 0.5 thick around z = 2, so the face towards the camera is at z = 1.75.
    const Rgb wall = Mean(image, Pixel({-2.0f, 1.4f, 1.75f}));
    EXPECT_LT(wall.Spread(), 30.0f) << "grey";
    EXPECT_GT(wall.Sum(), 3 * 60.0f);
    const Rgb zone = Mean(image, Pixel({2.0f, 1.0f, -0.75f}));
    // The zone spans x from 1.25 to 2.75, so 3.5 is outside it at the same height and depth. If
    // the trigger were drawn, the two samples would differ.
    const Rgb besideZone = Mean(image, Pixel({3.5f, 1.0f, -0.75f}));
    EXPECT_LT(Distance(zone, besideZone), 20.0f) << "the trigger volume is invisible";
}

TEST_F(SceneRendererDisplayTest, ParticlesShowInFrontOfTheCameraWithinTheQualityBudget) {
    OPEN_OR_SKIP();
    world.Load(SceneWith(R"({"name": "Sparks", "position": [0, 1, -3], "components": [
        {"type": "ParticleEffect", "lifetime": 5, "speed": 0.3, "size": 0.25, "color": [0.1, 1.0, 0.1]}]})"));
    world.Frame();
    const glm::vec2 at = Pixel({0.0f, 1.0f, -3.0f});
    const Rgb before = Mean(Draw(2), at, 10);
    auto& sparks = *world.scene().Find("Sparks")->Get<ParticleEffect>();
    sparks.Emit(200);
    const Rgb after = Mean(Draw(2), at, 10);
    EXPECT_EQ(renderer->LastStats().particlesAlive, 200u);
    EXPECT_GT(after.g, before.g + 40.0f);
    EXPECT_GT(after.g, after.r + 40.0f);
    // The first 200 particles live 5 seconds and are still there after a few frames of 1/60 s. Low
    // quality adds 200 / 4 = 50, making 250. The level is still 2 when Emit is called, so the
    // expected count depends on the burst being cut during Draw(0).
    sparks.Emit(200);
    Draw(0);
    EXPECT_EQ(renderer->LastStats().particlesAlive, 250u) << "a quarter of a burst at low quality";
}

TEST_F(SceneRendererDisplayTest, APointLightBrightensWhatIsNearItAtEveryQuality) {
    OPEN_OR_SKIP();
    // The sun is out: only the camera's ambient and the torch light the wall.
    world.Load(SceneWith(R"({"name": "Wall", "position": [0, 1.5, 3], "components": [
            {"type": "Visual", "parts": [{"shape": "box", "color": [0.8, 0.8, 0.8], "size": [8, 3, 0.5]}]}]},
        {"name": "Torch", "position": [-2, 1.5, 2], "components": [
            {"type": "Light", "kind": "point", "intensity": 1.5, "color": [1, 0.6, 0.2], "range": 4}]})",
                         "[50, 30, 0]"));
    world.Frame();
    // SceneWith always writes a sun with no intensity of its own, so it is put out on the
    // component after loading.
    world.scene().Find("Sun")->Get<Light>()->intensity = 0.0f;
    Light& torch = *world.scene().Find("Torch")->Get<Light>();
    // Both points are on the wall's front face at z = 2.75. The first is 0.75 from the torch; the
    // second is 4.5 across and 0.75 deep, about 4.56 away and so beyond the range of 4.
    const glm::vec2 nearTorch = Pixel({-2.0f, 1.5f, 2.75f}), farFromIt = Pixel({2.5f, 1.5f, 2.75f});
    for (int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        torch.intensity = 1.5f;
        const RgbImage lit = Draw(quality);
        EXPECT_EQ(renderer->LastStats().pointLights, 1);
        // No world frame runs between the two pictures, so the renderer has to pick up the new
        // intensity at the next render.
        torch.intensity = 0.0f;
        const RgbImage dark = Draw(quality);
        EXPECT_EQ(renderer->LastStats().pointLights, 0);
        const Rgb litNear = Mean(lit, nearTorch), darkNear = Mean(dark, nearTorch);
        EXPECT_GT(litNear.r, darkNear.r + 60.0f) << "warm light on the wall by the torch";
        EXPECT_GT(litNear.r, litNear.b + 40.0f);
        EXPECT_LT(Distance(Mean(lit, farFromIt), Mean(dark, farFromIt)), 12.0f) << "out of its range";
    }
}

TEST_F(SceneRendererDisplayTest, WithoutACameraTheWindowIsClearedDarkAndNothingBreaks) {
    OPEN_OR_SKIP();
    world.Load(R"({"objects": [
        {"name": "Sun", "components": [{"type": "Light", "kind": "directional"}]},
        {"name": "Box", "components": [{"type": "Visual", "parts": [{"shape": "box"}]}]}]})");
    world.Frame();
    const RgbImage image = Draw(2);
    EXPECT_FALSE(renderer->LastStats().hasCamera);
    EXPECT_EQ(renderer->LastStats().drawCalls, 0);
    for (glm::vec2 at : {glm::vec2(10, 10), glm::vec2(640, 360), glm::vec2(1270, 710)})
        EXPECT_LT(Mean(image, at, 2).Sum(), 3 * 25.0f);
    EXPECT_FALSE(SceneRenderer::ViewProjection(world.scene(), size).has_value());
}

TEST_F(SceneRendererDisplayTest, ABrokenShaderFailsWithTheDriversLog) {
    OPEN_OR_SKIP();
    GlShader shader;
    std::string error;
    // The vertex source is valid, so the failure has to come from the fragment stage. Compiling
    // needs a GL context, which is why the window is opened though no scene is drawn.
    EXPECT_FALSE(shader.Build("test", "void main() { gl_Position = vec4(0.0); }",
                              "out vec4 c; void main() { c = undefinedThing; }", error));
    EXPECT_FALSE(shader.IsBuilt());
    EXPECT_NE(error.find("test fragment shader does not compile"), std::string::npos) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << "the driver's log: " << error;
}

TEST_F(SceneRendererDisplayTest, TheSandboxShowsTheHeroWhereHeStands) {
    OPEN_OR_SKIP();
    world.LoadScene("sandbox");
    world.Step(1.0);
    for (int quality : {2, 0, 1}) {
        SCOPED_TRACE(quality);
        const RgbImage image = Draw(quality);
        const glm::vec3 hero = world.scene().Find("Hero")->Position();
        // Aims 0.9 above the hero's position, at his body and not at the ground he stands on.
        const glm::vec2 at = Pixel(hero + glm::vec3(0.0f, 0.9f, 0.0f));
        // Asserted, not expected, because the samples below are taken around this pixel.
        ASSERT_GT(at.x, 0.0f);
        ASSERT_LT(at.x, 1280.0f);
        // The ground beside the hero, far enough to be clear of him and his shadow.
        const Rgb ground = Mean(image, at + glm::vec2(260.0f, 0.0f), 6);
        int unlikeGround = 0, total = 0;
        // 21 rows of 9 single pixels make 189 samples; 189 / 4 is 47, so at least 48 must differ
        // from the ground.
        for (int dy = -30; dy <= 30; dy += 3)
            for (int dx = -12; dx <= 12; dx += 3, ++total)
                if (Distance(Mean(image, at + glm::vec2(dx, dy), 0), ground) > 60.0f) ++unlikeGround;
        EXPECT_GT(unlikeGround, total / 4) << "the hero is drawn where he stands";
        // Not one flat colour: the brightness over a grid of the picture varies.
        double sum = 0.0, squares = 0.0;
        int samples = 0;
        for (int y = 20; y < 720; y += 40)
            for (int x = 20; x < 1280; x += 40, ++samples) {
                const double v = Mean(image, {x, y}, 0).Sum() / 3.0;
                sum += v;
                squares += v * v;
            }
        const double mean = sum / samples;
        // Standard deviation of the brightness: the root of the mean square less the squared mean,
        // over 18 rows of 32 samples.
        EXPECT_GT(std::sqrt(squares / samples - mean * mean), 12.0);
        const RenderStats stats = renderer->LastStats();
        EXPECT_GT(stats.partsDrawn, 20u);
        EXPECT_EQ(stats.shadows, quality == 2);
    }
}

}  // namespace
}  // namespace velmora
