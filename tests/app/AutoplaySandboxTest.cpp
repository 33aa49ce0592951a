#include <gtest/gtest.h>

#include "app/HeadlessRun.h"
#include "platform/scene/Scene.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The sandbox played through its on-screen controls: the hero walks his round, attacks, rolls,
// blocks and casts, and the companion keeps up on her navigation agent.
TEST(AutoplaySandbox, TheHeroWalksHisRoundAndTheCompanionKeepsUp) {
    test::TestWorld world;
    const HeadlessRunResult run = RunHeadless(world.engine(), "sandbox", 30.0, {"Vezevad"}, true);
    ASSERT_EQ(run.exitStatus, 0) << run.report.dump();
    const auto& a = run.report["autoplay"];
    EXPECT_EQ(a["outcome"], "playing");
    EXPECT_GE(a["waypointsReached"].get<int>(), 6) << a.dump();
    EXPECT_GT(a["heroWalked"].get<double>(), 60.0);
    EXPECT_GT(a["attacks"].get<int>(), 10);
    EXPECT_GT(a["rolls"].get<int>(), 3);
    EXPECT_GT(a["spells"].get<int>(), 1);
    EXPECT_EQ(run.report["inspect"]["Vezevad"]["activeInScene"], true);

    // He stops; she walks up to her place beside him.
    world.scene().FindObjectOfType<VirtualStick>()->OnRelease();
    world.Step(6.0);
    const Vec3 hero = world.scene().Find("Hero")->Position();
    const Vec3 her = world.scene().Find("Vezevad")->Position();
    EXPECT_LT(glm::length(hero - her), 3.5f) << "she follows him";
}

}  // namespace
}  // namespace velmora
