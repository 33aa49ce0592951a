#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/AutoplayDriver.h"
#include "app/DriverScene.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

using test::DriverScene;

// A scene load frees every object of the old scene; the driver finds the hero, the stick and
// the buttons of the new one and plays on (under the address sanitizer a pointer kept from the
// old scene fails this test).
TEST(AutoplayDriver, FindsTheNewSceneAfterEveryLoad) {
    test::TestWorld world;
    AutoplayDriver driver(world.engine());
    auto play = [&](double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            driver.BeforeFrame();
            world.Frame();
        }
    };
    world.LoadScene("sandbox");
    play(3.0);
    const float walkedInSandbox = driver.Report()["heroWalked"].get<float>();
    EXPECT_GT(walkedInSandbox, 2.0f) << "he walks to the sandbox's interact zone";

    world.LoadScene("arena");
    play(6.0);
    EXPECT_EQ(driver.Report()["scenes"], 2);
    EXPECT_GT(driver.Report()["attacks"].get<int>(), 0) << "he fights the arena's enemies";

    // A load asked for inside a frame, as the menus ask, takes effect after it.
    world.engine().LoadScene("sandbox");
    play(3.0);
    EXPECT_EQ(driver.Report()["scenes"], 3);
    EXPECT_GT(driver.Report()["heroWalked"].get<float>(), walkedInSandbox + 8.0f);
}

// An interact zone behind a wall: the driver walks round the wall into the zone and presses the
// button it shows, but not while a dialogue is open (the story would not hear it).
TEST(AutoplayDriver, WalksRoundAWallIntoAZoneAndPressesItsButtonOnceTheDialogueEnds) {
    DriverScene s;
    s.Load(R"(,
        {"name": "Wall", "tag": "Obstacle", "position": [-2, 1.5, 4],
         "components": [{"type": "Collider", "size": [12, 3, 0.6]}]},
        {"prefab": "interact_zone", "name": "Zone", "position": [0, 0, 8],
         "set": {"InteractButton/Button.onClick": [{"object": "GameControl", "call": "Interact"}]}},
        {"prefab": "dialogue_box", "name": "DialogueBox"},
        {"name": "Talk", "components": [
            {"type": "DialogueTrigger", "dialogue": {"names": ["Rirer", "Rirer"],
             "sentences": ["Round the wall, then.", "And wait for me to finish."]}},
            {"type": "DialogueStarter", "holder": "Talk", "delay": 0.1}]})");
    AutoplayDriver driver(s.world.engine());
    SceneObject& zone = s.Find("Zone");
    SceneObject& button = s.Find("Zone/InteractButton");

    // The dialogue lasts 8 s; the walk round the wall takes about 3.
    bool shownDuringDialogue = false, pressedDuringDialogue = false;
    s.Play(driver, 7.5, {}, [&] {
        shownDuringDialogue = shownDuringDialogue || button.IsActiveInScene();
        pressedDuringDialogue = pressedDuringDialogue || GameControl::isInteracting;
    });
    EXPECT_TRUE(shownDuringDialogue) << "he stands in the zone";
    EXPECT_FALSE(pressedDuringDialogue);
    EXPECT_TRUE(zone.IsActiveInScene());

    bool pressed = false;
    s.Play(driver, 2.0, [&] { return pressed = pressed || GameControl::isInteracting; });
    EXPECT_TRUE(pressed) << "pressed once the dialogue closed";
    s.Play(driver, 0.5);
    EXPECT_FALSE(zone.IsActiveInScene()) << "the zone is used up";
    EXPECT_EQ(driver.Report()["interacts"], 1);
}

// One goblin in a small walled yard. A driver that fights closes in and kills it in combo
// rhythm; one that only walks does not, and the goblin's blows land on him.
struct YardCase {
    const char* name;
    DriverSkills skills;
    bool expectKill;
};

void PrintTo(const YardCase& c, std::ostream* os) { *os << c.name; }

class AutoplayYard : public ::testing::TestWithParam<YardCase> {};

TEST_P(AutoplayYard, ClosesInOnAGoblinAndKillsItOnlyWhenItFights) {
    DriverScene s;
    s.Load(R"(,
        {"name": "Director", "components": [{"type": "ArenaDirector", "combatType": 1, "playerAttackDamage": 1}]},
        {"name": "Borders", "children": [
            {"name": "North", "tag": "Border", "position": [0, 1.5, 12], "components": [{"type": "Collider", "size": [24, 3, 1]}]},
            {"name": "South", "tag": "Border", "position": [0, 1.5, -12], "components": [{"type": "Collider", "size": [24, 3, 1]}]},
            {"name": "East", "tag": "Border", "position": [12, 1.5, 0], "components": [{"type": "Collider", "size": [1, 3, 24]}]},
            {"name": "West", "tag": "Border", "position": [-12, 1.5, 0], "components": [{"type": "Collider", "size": [1, 3, 24]}]}]},
        {"prefab": "enemy_basic", "name": "Goblin", "position": [4, 0, 8], "rotation": [0, 180, 0],
         "set": {"BasicEnemy.player": "Hero", "BasicEnemy.rirer": "Hero", "NavigationTargetSetter.target": "Hero",
                 "BasicEnemy.aggroDist": 6}})");
    AutoplayDriver driver(s.world.engine(), GetParam().skills);
    const bool killed = s.Play(driver, 20.0, [] { return GameControl::levelKillCount >= 1; });
    EXPECT_EQ(killed, GetParam().expectKill);
    if (GetParam().expectKill) {
        // Three sword blows: one combo, before the goblin's first strike.
        EXPECT_LE(driver.Report()["attacks"].get<int>(), 6);
        EXPECT_GE(PlayerStatus::health, 85.0f);
    } else {
        EXPECT_EQ(driver.Report()["attacks"], 0);
        EXPECT_LT(PlayerStatus::health, 100.0f) << "the goblin reached him and struck";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skills, AutoplayYard,
    ::testing::Values(YardCase{.name = "Fights", .skills = {}, .expectKill = true},
                      YardCase{.name = "OnlyWalks", .skills = DriverSkills::WalkOnly(), .expectKill = false}),
    [](const auto& info) { return std::string(info.param.name); });

// Strikes that come at the hero: a weapon's volume that goes live round him, and a shot that
// flies at him. With the roll he takes no harm; without it the blow lands.
struct DangerCase {
    const char* name;
    const char* objects;  // the danger, inactive, switched on after 1 s
    double liveSeconds;   // then switched off again (a swing); 0 leaves it (a shot flies on)
    DriverSkills skills;
    bool expectHurt;
};

void PrintTo(const DangerCase& c, std::ostream* os) { *os << c.name; }

class AutoplayDanger : public ::testing::TestWithParam<DangerCase> {};

constexpr const char* kWeapon = R"(,
    {"name": "Danger", "tag": "EnemyBasicAttack", "active": false, "position": [0, 1, 0.9],
     "components": [{"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
                    {"type": "Collider", "size": [0.8, 1.0, 1.4], "isTrigger": true}]})";
constexpr const char* kShot = R"(,
    {"prefab": "fireball", "name": "Danger", "active": false, "position": [0, 1, 8], "rotation": [0, 180, 0]})";

TEST_P(AutoplayDanger, RollsAwayFromIt) {
    DriverScene s;
    s.Load(GetParam().objects);
    AutoplayDriver driver(s.world.engine(), GetParam().skills);
    SceneObject& danger = s.Find("Danger");
    s.Play(driver, 1.0);
    danger.SetActive(true);
    if (GetParam().liveSeconds > 0.0) {
        s.Play(driver, GetParam().liveSeconds);
        danger.SetActive(false);
    }
    s.Play(driver, 2.0);
    if (GetParam().expectHurt) {
        EXPECT_LT(PlayerStatus::health, 100.0f);
        EXPECT_EQ(driver.Report()["rolls"], 0);
    } else {
        EXPECT_EQ(PlayerStatus::health, 100.0f);
        EXPECT_EQ(driver.Report()["rolls"], 1);
    }
}

// A goblin's swing is live for 0.8 s; the fireball crosses the 8 units at 8 a second.
INSTANTIATE_TEST_SUITE_P(
    Dangers, AutoplayDanger,
    ::testing::Values(
        DangerCase{
            .name = "SwingRolledFrom", .objects = kWeapon, .liveSeconds = 0.8, .skills = {}, .expectHurt = false},
        DangerCase{.name = "SwingTaken",
                   .objects = kWeapon,
                   .liveSeconds = 0.8,
                   .skills = DriverSkills::WalkOnly(),
                   .expectHurt = true},
        DangerCase{.name = "ShotRolledFrom", .objects = kShot, .liveSeconds = 0.0, .skills = {}, .expectHurt = false},
        DangerCase{.name = "ShotTaken",
                   .objects = kShot,
                   .liveSeconds = 0.0,
                   .skills = DriverSkills::WalkOnly(),
                   .expectHurt = true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
