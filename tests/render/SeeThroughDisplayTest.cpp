// Pixels of the see-through scenery and the hit flash in a real window: the hero's colour shows
// through a wall between him and the camera once it has faded, and the wall's stone shows again
// when nothing is looked at; a struck look is drawn brighter for a moment.

#include <gtest/gtest.h>

#include <string>

#include "levels/SmoothFollow.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "support/MeanColour.h"
#include "support/SceneInWindow.h"

namespace velmora {
namespace {

using test::Rgb;

// Mean colour of the pixels within 3 of `at`.
Rgb Mean(const RgbImage& image, glm::vec2 at) { return test::Mean(image, at, 3); }

// How far a colour leans to magenta (red and blue over green): about 0 for grey stone.
float Magenta(const Rgb& c) { return 0.5f * (c.r + c.b) - c.g; }

class SeeThroughDisplayTest : public test::SceneInWindow {
protected:
    // Frames of the game, each drawn as the windowed loop draws it.
    RgbImage Run(double seconds) {
        for (int i = 0; i < world.Frames(seconds); ++i) {
            world.Frame();
            renderer->Render(world.scene(), size, test::TestWorld::kFrame);
        }
        return ReadFrame();
    }
};

#define OPEN_OR_SKIP() \
    if (!Open()) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run"

TEST_F(SeeThroughDisplayTest, TheHeroShowsThroughTheWallInFrontOfHimUntilNothingIsLookedAt) {
    OPEN_OR_SKIP();
    // A magenta figure 1.8 tall at the origin, the camera following it from 3.6 up and 5.4
    // back, and a bare stone wall 3 high halfway between.
    world.Load(R"({"objects": [
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "kind": "directional"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [40, 1, 40]}]},
        {"name": "Rirer", "components": [{"type": "Visual", "rig": "humanoid", "parts": [
            {"shape": "box", "color": [0.9, 0.1, 0.85], "position": [0, 0.9, 0], "size": [0.6, 1.8, 0.5], "glow": 0.5}]}]},
        {"name": "Wall", "position": [0, 1.5, -2.5], "components": [{"type": "Collider", "size": [4, 3, 0.4]}]},
        {"prefab": "camera", "set": {"SmoothFollow.player": "Rirer"}}]})");
    for (int quality : {0, 2}) {
        SCOPED_TRACE(quality);
        Graphics::SetQualityLevel(quality);
        SceneObject& camera = *world.scene().Find("Camera");
        camera.Get<SmoothFollow>()->SetEnabled(true);
        const RgbImage through = Run(0.3);
        const glm::vec2 chest = Pixel({0.0f, 0.9f, 0.0f});
        EXPECT_EQ(renderer->LastStats().sceneryFaded, 1u);

        // Nothing looked at: the wall comes back, the camera where it was.
        camera.Get<SmoothFollow>()->SetEnabled(false);
        camera.Get<Camera>()->lookTarget = nullptr;
        const RgbImage solid = Run(0.3);
        EXPECT_EQ(renderer->LastStats().sceneryFaded, 0u);

        const Rgb seen = Mean(through, chest), hidden = Mean(solid, chest);
        EXPECT_GT(Magenta(seen), 40.0f) << "his colour through the wall: " << seen.r << " " << seen.g << " " << seen.b;
        EXPECT_LT(Magenta(hidden), 15.0f)
            << "stone in front of him: " << hidden.r << " " << hidden.g << " " << hidden.b;
    }
}

TEST_F(SeeThroughDisplayTest, AStruckLookIsDrawnBrighterForAMoment) {
    OPEN_OR_SKIP();
    world.Load(R"({"objects": [
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "kind": "directional"}]},
        {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [40, 1, 40]}]},
        {"name": "Goblin", "position": [0, 1, 0], "components": [{"type": "Visual", "rig": "humanoid", "parts": [
            {"shape": "box", "color": [0.3, 0.55, 0.2], "size": [1.2, 1.2, 1.2]}]}]}]})");
    Visual& look = *world.scene().Find("Goblin")->Get<Visual>();
    const glm::vec2 at = Pixel({0.0f, 1.0f, 0.0f});
    const Rgb before = Mean(Run(0.05), at);
    look.hitFlash.Strike();
    const Rgb struck = Mean(Run(1.0 / 60.0), at);
    const Rgb after = Mean(Run(0.2), at);
    const float sumBefore = before.r + before.g + before.b;
    EXPECT_GT(struck.r + struck.g + struck.b, sumBefore + 150.0f);
    EXPECT_NEAR(after.r + after.g + after.b, sumBefore, 6.0f) << "0.15 s on, the tint is gone";
}

}  // namespace
}  // namespace velmora
