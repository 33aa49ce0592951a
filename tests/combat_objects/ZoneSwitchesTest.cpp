// The zones that switch scene objects when the hero walks in: the interact spots
// (SetActiveOnStay) with their buttons and the one-use trigger (SetActiveOnTrigger).

#include <gtest/gtest.h>

#include "combat_objects/HazardScenes.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Puts zones, the hero and sometimes an enemy in a scene, jumps a character to a new position, and
// steps a little so that physics can report the overlap before the switches are read. The zone
// text built here binds the button's click to an object named GameControl, so a scene that uses
// these zones has to contain one. Pressing that button sets a static lock, and the spots react to
// the lock in the next frame rather than to the click itself.
std::string Zone(const std::string& name, float x, bool active = true) {
    return R"({"prefab": "interact_zone", "name": ")" + name + R"(", "position": )" + test::Vec(x, 0, 0) +
           R"(, "active": )" + (active ? "true" : "false") +
           R"(, "set": {"InteractButton/Button.onClick": [{"object": "GameControl", "call": "Interact"}]}})";
}

class ZoneSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterHazardTestTypes(); }

    // The result is dereferenced unchecked, so the path must exist; inactive objects are found as
    // well.
    SceneObject& Find(const std::string& path) { return *world.scene().Find(path); }
    void MoveHero(float x) { Find("Hero").SetPosition(Vec3(x, 0.0f, 0.0f)); }

    test::TestWorld world;
};

TEST_F(ZoneSwitchesTest, TheInteractButtonShowsWhileTheHeroStandsInTheSpot) {
    world.Load(test::SceneOf({R"({"name": "GameControl", "components": [{"type": "GameControl"}]})", Zone("ZoneA", 0),
                              Zone("ZoneB", 10), test::Character("Hero", "Player", -10, 0, 0),
                              test::Character("Enemy", "Enemy", 20, 0, 0)}));
    struct Row {
        const char* who;
        float x;
        bool buttonA, buttonB;
    } rows[] = {
        {"Hero", -10, false, false}, {"Hero", 0, true, false},    {"Hero", 1.2f, true, false},
        {"Hero", 10, false, true},   {"Hero", -10, false, false}, {"Enemy", 0, false, false},
    };
    // The rows build on each other: each character stays where the last row put it. The jump from
    // 1.2 to 10 leaves one spot and enters the other at once, and the hero is back at -10 before
    // the enemy steps in, so only the enemy could light the button.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.who << " at " << row.x);
        Find(row.who).SetPosition(Vec3(row.x, 0.0f, 0.0f));
        world.Step(0.1);
        EXPECT_EQ(Find("ZoneA/InteractButton").IsActiveSelf(), row.buttonA);
        EXPECT_EQ(Find("ZoneB/InteractButton").IsActiveSelf(), row.buttonB);
    }
    // Showing and hiding the button must not use up the spot itself.
    EXPECT_TRUE(Find("ZoneA").IsActiveSelf());
    EXPECT_TRUE(Find("ZoneB").IsActiveSelf());
}

TEST_F(ZoneSwitchesTest, OneInteractionUsesUpEveryActiveSpotOfTheScene) {
    world.Load(
        test::SceneOf({R"({"name": "GameControl", "components": [{"type": "GameControl"}]})", Zone("ZoneA", 0),
                       Zone("ZoneB", 10), Zone("ZoneC", 20, false), test::Character("Hero", "Player", -10, 0, 0)}));
    world.Step(0.5);
    MoveHero(0.0f);
    world.Step(0.1);
    Button* button = Find("ZoneA/InteractButton").Get<Button>();
    // The button can be pressed only while its spot shows it, so the hero has to be inside first.
    ASSERT_TRUE(button->CanBePressed());
    button->Click();  // bound to GameControl.Interact by the scene
    ASSERT_TRUE(GameControl::isInteracting);
    // The lock is set during the click, but the spots need a frame to see it and switch themselves
    // off.
    world.Frame();
    for (const char* zone : {"ZoneA", "ZoneB"}) {
        SCOPED_TRACE(zone);
        EXPECT_FALSE(Find(zone).IsActiveSelf()) << "used up, the hero in it or not";
        EXPECT_FALSE(Find(std::string(zone) + "/InteractButton").IsActiveSelf());
    }
    EXPECT_FALSE(Find("ZoneC").IsActiveSelf()) << "an inactive spot is left alone";

    // The lock lasts 0.3 s; a spot switched on afterwards works as before.
    world.Step(0.3);
    // The lock must be over before ZoneC comes on, or the spot could be used up by the old
    // interaction.
    ASSERT_FALSE(GameControl::isInteracting);
    Find("ZoneC").SetActive(true);
    world.Step(0.1);
    EXPECT_TRUE(Find("ZoneC").IsActiveSelf());
    MoveHero(20.0f);
    world.Step(0.1);
    EXPECT_TRUE(Find("ZoneC/InteractButton").IsActiveSelf());
}

TEST_F(ZoneSwitchesTest, SetActiveOnTriggerSwitchesItsObjectOnceForTheHeroOnly) {
    world.Load(test::SceneOf({
        R"({"name": "Gate", "position": [0, 0, 0], "components": [
            {"type": "Collider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]},
            {"type": "SetActiveOnTrigger", "objectSetActive": "Wave"}]})",
        R"({"name": "Wave", "active": false})",
        test::Character("Hero", "Player", -10, 0, 0),
        test::Character("Enemy", "Enemy", 10, 0, 0),
    }));
    SceneObject& gate = Find("Gate");
    SceneObject& wave = Find("Wave");
    // The box is 3 wide around x = 0, so it reaches from -1.5 to 1.5 and the enemy at 0.5 stands
    // well inside.
    Find("Enemy").SetPosition(Vec3(0.5f, 0.0f, 0.0f));
    world.Step(0.5);
    EXPECT_FALSE(wave.IsActiveSelf()) << "an enemy does not trip it";
    EXPECT_TRUE(gate.IsActiveSelf());

    MoveHero(0.0f);
    world.Step(0.1);
    EXPECT_TRUE(wave.IsActiveSelf());
    EXPECT_FALSE(gate.IsActiveSelf());

    // The wave is switched off by hand so that a second trip would show; the hero then leaves and
    // enters again to give the gate a new entry.
    wave.SetActive(false);
    MoveHero(-10.0f);
    world.Step(0.2);
    MoveHero(0.0f);
    world.Step(0.2);
    EXPECT_FALSE(wave.IsActiveSelf()) << "one use";
}

}  // namespace
}  // namespace velmora
