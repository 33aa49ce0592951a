/*
 * Checks how Face turns one object toward another: by yaw alone, so a difference in height does
 * not tilt it, and not at all when both stand at one position.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(SceneObjectFace, TurnsAboutTheVerticalOnlyAndStaysPutWhenThereIsNoWay) {
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Hero", "position": [1, 0, 1]},
        {"name": "Bird", "position": [4, 5, 1]},
        {"name": "Twin", "position": [1, 0, 1], "rotation": [0, 90, 0]}
    ]})");
    SceneObject& hero = *world.scene().Find("Hero");
    // From (1, 0, 1) to (4, 5, 1) is (3, 5, 0); with the height dropped, +x remains, so forward is
    // (1, 0, 0).
    hero.Face(*world.scene().Find("Bird"));
    EXPECT_NEAR(hero.Forward().x, 1.0f, 1e-5f) << "toward +x, however high the bird flies";
    EXPECT_NEAR(hero.Forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(hero.Up().y, 1.0f, 1e-5f) << "upright";

    SceneObject& twin = *world.scene().Find("Twin");
    twin.Face(hero);
    EXPECT_NEAR(twin.Forward().x, 1.0f, 1e-5f) << "one place: the facing it had (90 degrees: +x)";
}

}  // namespace
}  // namespace velmora
