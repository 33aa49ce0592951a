// The game's camera frames the followed hero below the middle of the screen, so that a large
// foe standing ahead of him (a boss) stays in view under the bars along the top.
#include <gtest/gtest.h>

#include "hero/PlayerController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/CameraView.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

TEST(CameraFraming, TheHeroSitsBelowTheMiddleAndAFoeAheadStandsUnderTheTopBars) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Step(0.1);  // the follower has placed the camera
    const Camera* camera = FindDrawingCamera(world.scene());
    ASSERT_NE(camera, nullptr);
    const std::optional<CameraView> view = MakeCameraView(*camera, kScreen);
    ASSERT_TRUE(view.has_value());
    const Vec3 hero = world.scene().FindObjectOfType<PlayerController>()->Object().Position();

    const auto feet = ProjectToPixels(view->viewProjection, hero, kScreen);
    ASSERT_TRUE(feet.has_value());
    EXPECT_NEAR(feet->x, 640.0f, 1.0f) << "straight ahead";
    EXPECT_GT(feet->y, 360.0f + 0.12f * 720.0f) << "the hero stands well below the middle";
    EXPECT_LT(feet->y, 0.70f * 720.0f) << "and above the dialogue box";

    // A foe 2.5 high, 5 ahead of the hero: its top shows under the top bars, which end 72
    // reference units down.
    const auto top = ProjectToPixels(view->viewProjection, hero + Vec3(0.0f, 2.5f, 5.0f), kScreen);
    ASSERT_TRUE(top.has_value());
    EXPECT_GT(top->y, 72.0f);
}

}  // namespace
}  // namespace velmora
