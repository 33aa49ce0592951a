// The hero's attacks: the combos of the three styles, their 1.5 s window and the counter's wrap
// during a step, the attack volumes and pushes, the refusals, the self-propelled attack object
// and the measure of the two-hand clips.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/AnimationDurationChecker.h"
#include "hero/HeroScene.h"
#include "hero/PlayerAttackSpawner.h"
#include "platform/scene/Scene.h"

namespace velmora {
namespace {

class PlayerAttack : public test::HeroScene {
protected:
    void Press() { ControlButton("AttackButton").Click(); }
    bool VolumeOn(int n) { return world.scene().Find("Hero/Slash" + std::to_string(n))->IsActiveSelf(); }
    // The clips the hero's sound source was last given, in order.
    std::vector<std::string> StepSounds() const {
        std::vector<std::string> clips;
        // Keeps Play calls whose source is the hero, so other calls and sources don't shift back()
        // or size().
        for (const SoundRecord& r : audio->Records())
            if (r.call == SoundCall::Play && r.source == "Hero") clips.push_back(r.clip);
        return clips;
    }
};

TEST_F(PlayerAttack, OneHandPressesHalfASecondApartPlayTheThreeSlashesAndWrapAtTheFourth) {
    LoadHero();
    PlayerController::combatType = CombatType::OneHandSword;
    // Presses fall at 0, 0.5 and 1 s. The first two steps last 0.45 and 0.3 s and are over by the
    // next press; the third lasts 0.62 s, so the fourth press at 1.5 s lands inside it.
    struct Row {
        const char* state;
        const char* sound;
        int volume;  // switched on for the step
    } steps[] = {{"Slash1", "onehandsword1", 1}, {"Slash2", "onehandsword2", 1}, {"Slash3", "onehandsword3", 2}};
    for (const Row& step : steps) {
        Press();
        EXPECT_NEAR(body->Velocity().z, 3.0f, 1e-5f) << step.state << ": pushed along the facing";
        EXPECT_TRUE(VolumeOn(step.volume)) << step.state;
        // 3 - volume is the other volume: 1 gives 2, and 2 gives 1.
        EXPECT_FALSE(VolumeOn(3 - step.volume)) << step.state;
        world.Frame();
        EXPECT_EQ(State(), step.state);
        EXPECT_EQ(StepSounds().back(), step.sound);
        world.Step(0.5 - test::TestWorld::kFrame);
    }
    // Slash3 lasts 0.62 s: this press falls inside it.
    EXPECT_TRUE(controller->isAttacking);
    // A press while the counter stands at 3 resets it to 0 without starting a step. The running
    // step still goes on to its end at 0.62 s, which the next wait passes: 0.5 + 0.15 = 0.65.
    Press();
    EXPECT_EQ(controller->attackCombo, 0) << "wrapped at once";
    EXPECT_EQ(StepSounds().size(), 3u) << "and nothing started";
    world.Step(0.15);
    EXPECT_FALSE(controller->isAttacking);
    EXPECT_FALSE(VolumeOn(1));
    EXPECT_FALSE(VolumeOn(2)) << "the wrapped counter switches both volumes off";
    EXPECT_FALSE(VolumeOn(0)) << "volume 0 is never used";
    Press();
    world.Frame();
    EXPECT_EQ(State(), "Slash1");
}

TEST_F(PlayerAttack, TheOneHandClipsEndTheirStrikeBeforeTheStepEnds) {
    // The hero's one-hand clips call Slash1And2 at 0.32 s of "Slash1" (0.45 s long) and at
    // 0.22 s of "Slash2" (0.3 s), Slash3 at 0.46 s of "Slash3" (0.62 s); the step itself runs on.
    LoadHero();
    PlayerController::combatType = CombatType::OneHandSword;
    // The times lie 0.04 s before and 0.05 s after the moment the clip calls its method, for
    // example 0.28 and 0.37 around 0.32, and both come before the step's end at 0.45.
    struct Row {
        int volume;
        double stillOn, off;  // seconds after the press
    } steps[] = {{.volume = 1, .stillOn = 0.28, .off = 0.37},
                 {.volume = 1, .stillOn = 0.18, .off = 0.27},
                 {.volume = 2, .stillOn = 0.42, .off = 0.51}};
    for (const Row& step : steps) {
        Press();
        world.Step(step.stillOn);
        EXPECT_TRUE(VolumeOn(step.volume)) << "volume " << step.volume << " at " << step.stillOn << " s";
        world.Step(step.off - step.stillOn);
        EXPECT_FALSE(VolumeOn(step.volume)) << "volume " << step.volume << " at " << step.off << " s";
        EXPECT_TRUE(controller->isAttacking) << "the step is not over";
        // Fills the row up to 0.65 s, past the longest step (0.62 s) and inside the 1.5 s window,
        // so the next press continues the combo.
        world.Step(0.65 - step.off);
    }
}

TEST_F(PlayerAttack, APressAfterTheLastStepEndedStartsTheComboAgain) {
    LoadHero();
    PlayerController::combatType = CombatType::OneHandSword;
    for (int i = 0; i < 3; ++i) {
        Press();
        // 0.7 s outlasts the 0.62 s of Slash3, so the fourth press comes between steps. Here the
        // wrap happens on the press that starts Slash1, leaving the counter at 1 rather than 0.
        world.Step(0.7);
    }
    Press();
    world.Frame();
    EXPECT_EQ(State(), "Slash1");
    EXPECT_EQ(controller->attackCombo, 1);
}

TEST_F(PlayerAttack, TheComboGoesOnOnlyWithinOneAndAHalfSecondsOfTheLastStepsStart) {
    // The times lie 0.1 s either side of 1.5 s. Slash1 ends at 0.45 s, so a window counted from
    // its end would reach 1.95 s and let the 1.6 s press continue; that row shows the count runs
    // from the start.
    struct Row {
        double after;
        const char* state;
    } rows[] = {{1.4, "Slash2"}, {1.6, "Slash1"}};
    for (const Row& row : rows) {
        LoadHero();
        PlayerController::combatType = CombatType::OneHandSword;
        Press();
        world.Step(row.after);
        Press();
        world.Frame();
        EXPECT_EQ(State(), row.state) << row.after << " s after the first step began";
    }
}

TEST_F(PlayerAttack, TwoHandPressesDuringAStepAreIgnoredAndTheSevenStepsRingRound) {
    LoadHero();
    PlayerController::combatType = CombatType::TwoHandSword;
    const float durations[] = {0.40f, 0.34f, 0.43f, 0.35f, 0.45f, 0.53f, 0.52f};
    for (int i = 0; i < 7; ++i) {
        const std::string name = "TwoHandSlash" + std::to_string(i + 1);
        Press();
        EXPECT_NEAR(body->Velocity().z, 12.0f, 1e-5f) << name;
        // Steps 1 to 4 (i = 0 to 3) use volume 1, and steps 5 to 7 use volume 2.
        const int volume = i <= 3 ? 1 : 2;
        EXPECT_TRUE(VolumeOn(volume)) << name;
        EXPECT_FALSE(VolumeOn(3 - volume)) << name;
        world.Frame();
        EXPECT_EQ(State(), name);
        EXPECT_EQ(StepSounds().back(), "twohandsword" + std::to_string(i + 1));
        Press();  // during the step: ignored, not remembered
        // During the seventh step the ignored press also wraps the counter, which the sound count
        // can't show; the next press starts TwoHandSlash1 either way.
        EXPECT_EQ(StepSounds().size(), static_cast<std::size_t>(i + 1)) << name;
        world.Step(durations[i] + 0.02);
        EXPECT_FALSE(controller->isAttacking) << name;
    }
    Press();
    world.Frame();
    EXPECT_EQ(State(), "TwoHandSlash1");
}

TEST_F(PlayerAttack, APressDuringTheSeventhTwoHandStepWrapsTheCounterAndItsEndSwitchesBothVolumesOff) {
    LoadHero();
    PlayerController::combatType = CombatType::TwoHandSword;
    for (int i = 0; i < 6; ++i) {
        Press();
        // 0.6 s is longer than the longest two-hand step (0.53 s), so each press starts a new
        // step.
        world.Step(0.6);
    }
    Press();  // step 7
    ASSERT_EQ(controller->attackCombo, 7);
    EXPECT_TRUE(VolumeOn(2));
    world.Step(0.2);
    Press();
    EXPECT_EQ(controller->attackCombo, 0) << "at once";
    world.Step(0.4);
    EXPECT_FALSE(controller->isAttacking);
    EXPECT_FALSE(VolumeOn(1));
    EXPECT_FALSE(VolumeOn(2));
}

TEST_F(PlayerAttack, BareHandsPunchWithoutPushOnVolumeOneOnly) {
    LoadHero();
    // The list goes round twice to cover the wrap from Punch3 to Punch1. The style isn't set
    // because a fresh load leaves bare hands.
    const char* states[] = {"Punch1", "Punch2", "Punch3", "Punch1", "Punch2", "Punch3"};
    for (const char* state : states) {
        Press();
        EXPECT_EQ(body->Velocity(), Vec3(0.0f)) << state;
        EXPECT_TRUE(VolumeOn(1)) << state;
        EXPECT_FALSE(VolumeOn(2)) << state;
        world.Frame();
        EXPECT_EQ(State(), state);
        const std::string sound = StepSounds().back();
        EXPECT_TRUE(sound == "punch1" || sound == "punch2") << sound;
        world.Step(0.5);
        EXPECT_FALSE(VolumeOn(1));
        EXPECT_EQ(hero->Position(), Vec3(0.0f));
    }
}

TEST_F(PlayerAttack, NoAttackWhileRollingBlockingLockedOrDeadAndTheCounterStays) {
    // Guards take the fixture as a parameter because a lambda without captures converts to a plain
    // function pointer, and one with captures doesn't.
    struct Row {
        const char* what;
        void (*guard)(PlayerAttack&);
    } rows[] = {
        {"rolling", [](PlayerAttack& t) { t.ControlButton("RollButton").Click(); }},
        {"blocking", [](PlayerAttack& t) { t.ControlButton("BlockButton").Press(); }},
        {"locked by a cut-scene", [](PlayerAttack&) { PlayerController::stopMoving = true; }},
        {"dead",
         [](PlayerAttack& t) {
             // Health is lowered so that one trap hit kills, and the physics step lets the overlap
             // be noticed.
             PlayerStatus::health = 5.0f;
             t.MoveOnto("Trap");
             t.RunSteps(1);
             ASSERT_TRUE(PlayerStatus::isDead);
         }},
        {"in a style that does not exist",
         [](PlayerAttack&) { PlayerController::combatType = static_cast<CombatType>(3); }},
    };
    for (const Row& row : rows) {
        LoadHero("", Volume("Trap", "FloorTrap"));
        PlayerController::combatType = CombatType::OneHandSword;
        Press();
        // Slash1 (0.45 s) is over but its 1.5 s window is still open, so a press that got through
        // would move the counter to 2.
        world.Step(0.5);
        ASSERT_EQ(controller->attackCombo, 1);
        row.guard(*this);
        // Counted after the guard, so a sound the guard causes isn't taken for an attack.
        const std::size_t sounds = StepSounds().size();
        Press();
        EXPECT_FALSE(controller->isAttacking) << row.what;
        EXPECT_EQ(controller->attackCombo, 1) << row.what;
        EXPECT_EQ(StepSounds().size(), sounds) << row.what;
        EXPECT_FALSE(VolumeOn(1)) << row.what;
    }
}

TEST_F(PlayerAttack, AStyleChangedBetweenStepsWrapsTheCounterByTheNewStylesBound) {
    LoadHero();
    PlayerController::combatType = CombatType::TwoHandSword;
    // The longest of these four steps lasts 0.43 s, so each press starts a step and the counter
    // reaches 4, beyond the three steps of the one-hand combo.
    for (int i = 0; i < 4; ++i) {
        Press();
        world.Step(0.5);
    }
    ASSERT_EQ(controller->attackCombo, 4);
    PlayerController::combatType = CombatType::OneHandSword;
    Press();
    world.Frame();
    EXPECT_EQ(State(), "Slash1") << "4 is past the one-hand combo's last step";
}

TEST_F(PlayerAttack, ASelfPropelledAttackFliesAlongItsFacingAndRemovesItselfAfterItsTime) {
    LoadHero("", R"(, {"name": "Wave", "position": [0, 1, 5], "rotation": [0, 90, 0], "components": [
        {"type": "PhysicsBody", "useGravity": false},
        {"type": "Collider", "size": [1, 1, 1], "isTrigger": true},
        {"type": "PlayerAttackSpawner", "speed": 6, "time": 0.5}]})");
    SceneObject* wave = world.scene().Find("Wave");
    world.Step(0.25);
    // A yaw of 90 degrees faces +x, and 6 units a second for 0.25 s gives 1.5. The tolerance
    // leaves room for a physics step falling either side.
    EXPECT_NEAR(wave->Position().x, 1.5f, 0.15f);
    EXPECT_NEAR(wave->Position().z, 5.0f, 1e-4f);
    world.Step(0.3);
    // At 0.25 + 0.3 = 0.55 s its 0.5 s are up, so it is looked up by name again instead of through
    // the old pointer.
    EXPECT_EQ(world.scene().Find("Wave"), nullptr);
}

TEST_F(PlayerAttack, TheDurationCheckerMeasuresTheTwoHandClipsOrLeavesZeros) {
    // The box runs another controller, the case in which the checker finds no two-hand clips and
    // leaves its fields at 0.
    LoadHero("", R"(, {"name": "Box", "components": [
        {"type": "AnimationController", "controller": "dialogue_box"}, {"type": "AnimationDurationChecker"}]})");
    const auto* checker = hero->Get<AnimationDurationChecker>();
    ASSERT_NE(checker, nullptr);
    const float expected[] = {0.40f, 0.34f, 0.43f, 0.35f, 0.45f, 0.53f, 0.52f};
    const float measured[] = {checker->time1, checker->time2, checker->time3, checker->time4,
                              checker->time5, checker->time6, checker->time7};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(measured[i], expected[i]) << "RirerTwoHandSlash" << i + 1;
    EXPECT_EQ(checker->time8, 0.0f);
    const auto* none = world.scene().Find("Box")->Get<AnimationDurationChecker>();
    for (float t : {none->time1, none->time2, none->time3, none->time4, none->time5, none->time6, none->time7})
        EXPECT_EQ(t, 0.0f);
}

}  // namespace
}  // namespace velmora
