#include <gtest/gtest.h>

#include "app/HeadlessRun.h"
#include "hero/PlayerStatus.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The sandbox played through its on-screen controls: with no enemy about, the hero walks to
// the interact zone past the pillars and uses it, keeps clear of the traps and the burning
// ground, and the companion keeps up on her navigation agent. The sandbox has no story to win.
TEST(AutoplaySandbox, TheHeroUsesTheInteractZoneAndTheCompanionKeepsUp) {
    test::TestWorld world;
    const HeadlessRunResult run = RunHeadless(world.engine(), "sandbox", 20.0, {"InteractZone", "Vezevad"}, true);
    ASSERT_EQ(run.exitStatus, 0) << run.report.dump();
    EXPECT_EQ(run.report["outcome"], "timedOut");
    const auto& a = run.report["autoplay"];
    EXPECT_EQ(a["interacts"], 1) << a.dump();
    EXPECT_GT(a["heroWalked"].get<double>(), 10.0);
    EXPECT_EQ(run.report["inspect"]["InteractZone"]["activeInScene"], false) << "the zone is used up";
    EXPECT_EQ(PlayerStatus::health, 100.0f);
    EXPECT_EQ(run.report["inspect"]["Vezevad"]["activeInScene"], true);

    // He stands still; she walks up to her place beside him.
    world.Step(6.0);
    const Vec3 hero = world.scene().Find("Hero")->Position();
    const Vec3 her = world.scene().Find("Vezevad")->Position();
    EXPECT_LT(glm::length(hero - her), 3.5f) << "she follows him";
}

}  // namespace
}  // namespace velmora
