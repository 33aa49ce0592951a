// The floor trap: arming at 10 units, disarming at 15, the strike that is pending when the hero
// walks off, and the rhythm of strikes. A companion-like character stands on the trap: each
// strike is an overlap that begins between her and the spikes tagged "FloorTrap".

#include <gtest/gtest.h>

#include "combat_objects/FloorTrap.h"
#include "combat_objects/HazardScenes.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/physics/Collider.h"
#include "platform/visual/Visual.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr double kFrame = test::TestWorld::kFrame;

class FloorTrapTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterHazardTestTypes(); }

    // A trap at the origin with `cooldown`, the hero at `heroX` on the x axis, and Vezevad on
    // the trap.
    void Load(float heroX, float cooldown = 2.0f) {
        world.Load(test::SceneOf({
            R"({"prefab": "floor_trap", "set": {"FloorTrap.player": "Hero", "FloorTrap.cooldown": )" +
                std::to_string(cooldown) + "}}",
            test::Character("Hero", "Player", heroX, 0, 0),
            test::Character("Vezevad", "Vezevad", 0, 0, 0, "FloorTrap"),
        }));
        hero = world.scene().Find("Hero");
        trap = world.scene().Find("FloorTrap");
        strikes = &world.scene().Find("Vezevad")->Get<test::OverlapLog>()->begins;
    }

    test::TestWorld world;
    SceneObject* hero = nullptr;
    SceneObject* trap = nullptr;
    const std::vector<double>* strikes = nullptr;
};

TEST_F(FloorTrapTest, ArmsAtTenDisarmsAtFifteenAndFinishesThePendingStrike) {
    Load(12.0f);
    struct Row {
        float heroX;     // where the hero stands for this stretch
        double seconds;  // how long
        int strikes;     // strikes so far at its end
        bool armed;
        const char* what;
    } rows[] = {
        {12, 3.0, 0, false, "12 units is not near enough"},
        {10, 1.9, 0, true, "arms at 10; the first strike waits its cooldown"},
        {10, 0.25, 1, true, "first strike 2 s after arming"},
        {14, 2.0, 2, true, "at 14 it keeps striking"},
        {14, 1.0, 2, true, "the next strike is pending"},
        {15, 1.0, 3, false, "at 15 it disarms, and the pending strike still comes"},
        {15, 6.0, 3, false, "no strike while disarmed"},
        {14, 4.0, 3, false, "coming back to 14 does not arm it again"},
        {10, 1.9, 3, true, "at 10 it arms again"},
        {10, 0.25, 4, true, "and strikes 2 s later"},
    };
    FloorTrap* behaviour = trap->Get<FloorTrap>();
    for (const Row& row : rows) {
        hero->SetPosition(Vec3(row.heroX, 0.0f, 0.0f));
        world.Step(row.seconds);
        EXPECT_EQ(static_cast<int>(strikes->size()), row.strikes) << row.what;
        EXPECT_EQ(behaviour->IsPlayerOnSight(), row.armed) << row.what;
    }
}

TEST_F(FloorTrapTest, StrikesFirstOneCooldownAfterArmingThenEveryCooldown) {
    for (float cooldown : {2.0f, 1.0f}) {
        SCOPED_TRACE(cooldown);
        Load(10.0f, cooldown);
        world.Frame();  // arms in its first frame
        const double armed = GameTime::time;
        world.Step(4.5 * cooldown);
        ASSERT_EQ(strikes->size(), 4u);
        // The spikes rise in the frame the wait ends and meet her in the next physics step
        // (steps are 1/50 s, frames 1/60 s); the next wait starts in the frame after a strike.
        double last = armed;
        for (double t : *strikes) {
            EXPECT_GE(t - last, cooldown - 1e-6);
            EXPECT_LE(t - last, cooldown + 3 * kFrame);
            last = t;
        }
    }
}

TEST_F(FloorTrapTest, TheSpikesAreOnlyOutWhileTheUpStatePlays) {
    Load(5.0f);
    Collider* spikes = world.scene().Find("FloorTrap/Spikes")->Get<Collider>();
    Visual* spikesLook = world.scene().Find("FloorTrap/Spikes")->Get<Visual>();
    ASSERT_NE(spikesLook, nullptr);
    AnimationController* anim = trap->Get<AnimationController>();
    int framesOut = 0;
    for (int frame = 0; frame < world.Frames(4.0); ++frame) {
        world.Frame();
        EXPECT_EQ(spikes->IsEnabled(), anim->CurrentState().IsName("Up")) << "frame " << frame;
        EXPECT_EQ(spikesLook->IsEnabled(), spikes->IsEnabled()) << "the spikes are seen when they hurt";
        framesOut += spikes->IsEnabled();
    }
    // One strike in 4 s at cooldown 2 so far (the second is due just after), "Up" lasting 0.5 s.
    EXPECT_EQ(strikes->size(), 1u);
    EXPECT_NEAR(framesOut * kFrame, 0.5, 2 * kFrame);
}

TEST_F(FloorTrapTest, WalkersAvoidTheTrapOnlyWhileItCanStrike) {
    Load(12.0f);
    const NavigationArea* area = trap->Get<NavigationArea>();
    ASSERT_NE(area, nullptr);
    struct Row {
        float heroX;
        double seconds;
        bool avoided;  // its navigation area is on
        const char* what;
    } rows[] = {
        {12, 1.0, false, "disarmed, it costs nothing"},    {10, 1.0, true, "armed"},
        {15, 0.5, true, "disarmed with a strike pending"}, {15, 0.8, true, "the last strike's spikes are still out"},
        {15, 0.5, false, "spikes down, nothing pending"},
    };
    for (const Row& row : rows) {
        hero->SetPosition(Vec3(row.heroX, 0.0f, 0.0f));
        world.Step(row.seconds);
        EXPECT_EQ(area->IsActiveAndEnabled(), row.avoided) << row.what;
    }
    trap->SetActive(false);
    EXPECT_FALSE(area->IsActiveAndEnabled()) << "an inactive trap";
}

TEST_F(FloorTrapTest, ATrapSwitchedOffWithAStrikePendingStrikesAgainOnceBackOn) {
    Load(10.0f);
    world.Step(1.0);
    ASSERT_TRUE(trap->Get<FloorTrap>()->IsFloorTrapUp());
    trap->SetActive(false);  // its routine ends at its wait
    world.Step(3.0);
    EXPECT_TRUE(strikes->empty());
    trap->SetActive(true);
    world.Step(1.9);
    EXPECT_TRUE(strikes->empty()) << "a fresh cooldown from the reactivation";
    world.Step(0.25);
    EXPECT_EQ(strikes->size(), 1u);
}

TEST_F(FloorTrapTest, ANegativeCooldownFailsTheLoad) {
    auto error = world.engine().LoadSceneText(
        R"({"objects": [{"name": "Trap", "components": [{"type": "FloorTrap", "cooldown": -1}]}]})", "bad trap");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->objectPath, "Trap");
    EXPECT_NE(error->field.find("cooldown"), std::string::npos) << error->Text();
}

}  // namespace
}  // namespace velmora
