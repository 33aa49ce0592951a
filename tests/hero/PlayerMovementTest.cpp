// The hero's movement: walking and turning from the stick, the roll and its cooldown, blocking,
// the keyboard shortcuts and the spider-web slow-down, in a headless scene with the game's hero
// and controls prefabs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

#include "hero/HeroScene.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace velmora {
namespace {

using test::StepCounter;

class PlayerMovement : public test::HeroScene {
protected:
    // Distance units per physics step over the next `n` steps.
    Vec3 WalkPerStep(int n = 5) {
        // Averages the movement over the run. Dividing by `n` relies on RunSteps taking exactly
        // that many steps, which holds while a frame is shorter than a physics step.
        const Vec3 start = hero->Position();
        RunSteps(n);
        return (hero->Position() - start) / static_cast<float>(n);
    }
    float MoveSpeed() const { return anim->GetFloat("MoveSpeed"); }
    Image& RollCooldownImage() { return *world.scene().Find("Controls/RollButton/Cooldown")->Get<Image>(); }
};

TEST_F(PlayerMovement, TheStickWalksTheHeroAFixedDistancePerStepAndTurnsHimToItsDirection) {
    // The expected step is the offset over the range times 0.1: 30 / 50 × 0.1 = 0.06 and 40 / 50 ×
    // 0.1 = 0.08. A push beyond 50 is cut to length 50, so the diagonal gives 0.1 / √2 = 0.0707 on
    // both axes. The angle matches atan2(dx, dy): for 30 and 40 that is 36.87 degrees.
    struct Row {
        const char* what;
        float dx, dy;  // knob offset from rest, reference units (range 50), y up
        Vec3 perStep;  // movementSpeed² = 0.1 at full deflection
        float angle;   // degrees; 0 faces +z, 90 faces +x
    } rows[] = {
        {"full up walks +z", 0, 50, {0, 0, 0.1f}, 0},
        {"full right walks +x", 50, 0, {0.1f, 0, 0}, 90},
        {"full left walks -x", -50, 0, {-0.1f, 0, 0}, -90},
        {"full down walks -z", 0, -50, {0, 0, -0.1f}, 180},
        {"a 3-4-5 push up and right", 30, 40, {0.06f, 0, 0.08f}, 36.8699f},
        {"beyond the range down and left is a full push", -100, -100, {-0.0707107f, 0, -0.0707107f}, -135},
        {"half right walks half as far", 25, 0, {0.05f, 0, 0}, 90},
        {"dragged back to rest: no step, faces +z", 0, 0, {0, 0, 0}, 0},
    };
    for (const Row& row : rows) {
        LoadHero();
        // No row expects 45 degrees, so a hero that failed to turn would be caught, the rest row
        // included.
        hero->SetRotation(YawRotation(45.0f));
        Drag(row.dx, row.dy);
        const Vec3 perStep = WalkPerStep(10);
        EXPECT_NEAR(perStep.x, row.perStep.x, 1e-4f) << row.what;
        EXPECT_NEAR(perStep.y, 0.0f, 1e-6f) << row.what;
        EXPECT_NEAR(perStep.z, row.perStep.z, 1e-4f) << row.what;
        EXPECT_NEAR(controller->angle, row.angle, 1e-3f) << row.what;
        const float radians = glm::radians(row.angle);
        EXPECT_NEAR(hero->Forward().x, std::sin(radians), 1e-4f) << row.what;
        EXPECT_NEAR(hero->Forward().y, 0.0f, 1e-5f) << row.what << ": no tilt";
        EXPECT_NEAR(hero->Forward().z, std::cos(radians), 1e-4f) << row.what;
        // MoveSpeed is 1 for the half push and at rest too: it tells that the stick is held, not
        // how far.
        EXPECT_EQ(MoveSpeed(), 1.0f) << row.what;
    }
}

TEST_F(PlayerMovement, AFullStickWalksFiveUnitsASecondAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        LoadHero();
        Drag(0, 50);
        const Vec3 start = hero->Position();
        // With 0.02 s steps, a frame at 30 a second can hold two physics steps, while at 144 many
        // frames hold none; the distance must not follow the frame count.
        RunFor(1.0, 1.0f / fps);
        // 50 steps of 0.1; the frames' edges may fall one step either way.
        EXPECT_NEAR(glm::length(hero->Position() - start), 5.0f, 0.101f) << fps << " frames per second";
    }
}

TEST_F(PlayerMovement, ReleasingTheStickStopsTheHeroWhereHeStandsFacingTheSameWay) {
    LoadHero();
    Drag(50, 0);
    RunSteps(5);
    ReleaseStick();
    // Running this frame before reading the position keeps a last step within it out of the
    // comparison below.
    world.Frame();
    EXPECT_EQ(MoveSpeed(), 0.0f) << "on the next frame";
    const Vec3 at = hero->Position();
    world.Step(0.5);
    EXPECT_EQ(hero->Position(), at);
    EXPECT_NEAR(hero->Forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(controller->angle, 90.0f, 1e-4f);
}

TEST_F(PlayerMovement, TheStickHeldDuringAnAttackStepNeitherMovesNorTurnsTheHero) {
    LoadHero();  // bare hands: a step does not push
    Drag(0, 50);
    RunSteps(3);
    ControlButton("AttackButton").Click();
    // The drag to the right comes after the attack has begun, so a turn to +x would show that the
    // stick was read during the step.
    Drag(50, 0);
    const Vec3 at = hero->Position();
    world.Step(0.3);  // the first punch lasts 0.41 s
    EXPECT_EQ(hero->Position(), at);
    EXPECT_NEAR(hero->Forward().z, 1.0f, 1e-5f);
    EXPECT_EQ(MoveSpeed(), 1.0f) << "keeps its last value";
    // 0.3 + 0.2 = 0.5 s leaves about 0.09 s after the 0.41 s punch; at 5 units a second that is
    // roughly 0.45 units, well over the 0.1 asked for.
    world.Step(0.2);
    EXPECT_GT(hero->Position().x, at.x + 0.1f) << "walks on once the step ended";
    EXPECT_NEAR(hero->Forward().x, 1.0f, 1e-5f);
}

TEST_F(PlayerMovement, TheRollIsRefusedWhileRollingCoolingDownAttackingBlockingLockedOrDead) {
    // The rows at 1.9 and 2.1 s lie either side of the 2 s cooldown, which counts from the roll's
    // start; 0.2 s is inside the roll itself.
    struct Row {
        const char* what;
        double firstRollAgo;  // a first roll this many seconds before the press; < 0: none
        std::function<void(PlayerMovement&)> guard;
        bool rolls;
    } rows[] = {
        {"idle: rolls", -1, nullptr, true},
        {"during a roll", 0.2, nullptr, false},
        {"during the cooldown, 1.9 s after the first roll began", 1.9, nullptr, false},
        {"2.1 s after the first roll began", 2.1, nullptr, true},
        {"while an attack step runs", -1, [](PlayerMovement& t) { t.ControlButton("AttackButton").Click(); }, false},
        {"while the block button is held", -1, [](PlayerMovement& t) { t.ControlButton("BlockButton").Press(); },
         false},
        {"during the cut-scene lock", -1, [](PlayerMovement&) { PlayerController::stopMoving = true; }, false},
        {"after death", -1,
         [](PlayerMovement& t) {
             PlayerStatus::health = 10.0f;
             t.MoveOnto("Trap");
             t.RunSteps(1);
             ASSERT_TRUE(PlayerStatus::isDead);
         },
         false},
    };
    for (const Row& row : rows) {
        LoadHero("", Volume("Trap", "FloorTrap"));
        if (row.firstRollAgo >= 0) {
            ControlButton("RollButton").Click();
            world.Step(row.firstRollAgo);
        }
        // Rows without a guard hold an empty std::function, and calling one would throw.
        if (row.guard) row.guard(*this);
        // Counted after the first roll and the guard, so the difference is the second click's
        // alone.
        const int plays = Plays("roll");
        ControlButton("RollButton").Click();
        EXPECT_EQ(Plays("roll"), plays + (row.rolls ? 1 : 0)) << row.what;
        if (row.rolls) {
            EXPECT_TRUE(PlayerController::isRolling) << row.what;
        } else if (row.firstRollAgo < 0) {
            // Refused rows with an earlier roll skip this check: at 0.2 s that roll is still
            // running, so the flag says nothing about the second press.
            EXPECT_FALSE(PlayerController::isRolling) << row.what;
        }
    }
}

TEST_F(PlayerMovement, ARollLastsHalfASecondAndItsCooldownImageEmptiesOverTwo) {
    LoadHero();
    ControlButton("RollButton").Click();
    EXPECT_TRUE(PlayerController::isRolling);
    EXPECT_TRUE(controller->GetBoolRolling());
    world.Frame();
    EXPECT_EQ(State(), "RollForward");
    EXPECT_NEAR(RollCooldownImage().FillAmount(), 1.0f, 0.01f) << "full at the roll's start";
    // One frame has run and one more is to come, so this stops a frame short of 0.5 s and the next
    // frame ends the roll.
    world.Step(0.5 - test::TestWorld::kFrame * 2);
    EXPECT_TRUE(PlayerController::isRolling);
    world.Frame();
    EXPECT_FALSE(PlayerController::isRolling) << "0.5 s after the press";
    EXPECT_EQ(body->Velocity(), Vec3(0.0f));
    world.Step(0.5);
    // One second after the press, half of the two-second cooldown is left: 1 - 1 / 2 = 0.5.
    EXPECT_NEAR(RollCooldownImage().FillAmount(), 0.5f, 0.01f);
    world.Step(1.0);
    EXPECT_FALSE(controller->isRollingOnCooldown);
    EXPECT_EQ(RollCooldownImage().FillAmount(), 0.0f);
    EXPECT_EQ(controller->rollCooldown, 2.0f);
}

TEST_F(PlayerMovement, ARollCoversFourUnitsAlongTheFacingWhateverTheFrameRate) {
    float distance[3] = {};
    const float rates[] = {30.0f, 60.0f, 144.0f};
    for (int i = 0; i < 3; ++i) {
        LoadHero();
        Drag(50, 0);  // face +x
        // One step is enough to turn him to +x; the stick is then released so that no walking adds
        // to the roll's distance.
        RunSteps(1);
        ReleaseStick();
        world.Frame();
        const Vec3 start = hero->Position();
        ControlButton("RollButton").Click();
        RunFor(1.0, 1.0f / rates[i]);
        EXPECT_FALSE(PlayerController::isRolling);
        const Vec3 moved = hero->Position() - start;
        EXPECT_NEAR(moved.z, 0.0f, 1e-4f) << rates[i];
        EXPECT_NEAR(moved.x, 4.0f, 0.02f) << rates[i] << " frames per second";
        distance[i] = moved.x;
    }
    // These limits are tighter than the absolute one: two rolls each within 0.02 of 4 could still
    // differ by 0.04.
    EXPECT_NEAR(distance[0], distance[1], 0.01f) << "30 against 60 frames per second";
    EXPECT_NEAR(distance[2], distance[1], 0.01f) << "144 against 60 frames per second";
}

TEST_F(PlayerMovement, BlockingHoldsTheHeroStillAndShowsTheStylesBlock) {
    // Bare hands block without an animation flag, so isBlocking and the standing still are checked
    // apart from the two animator values.
    struct Row {
        CombatType combatType;
        bool isBlocking, isBlockingTwoHand;
    } rows[] = {{CombatType::BareHands, false, false},
                {CombatType::OneHandSword, true, false},
                {CombatType::TwoHandSword, false, true}};
    for (const Row& row : rows) {
        LoadHero();
        PlayerController::combatType = row.combatType;
        Drag(0, 50);
        ControlButton("BlockButton").Press();
        EXPECT_TRUE(PlayerController::isBlocking);
        EXPECT_EQ(WalkPerStep(), Vec3(0.0f)) << "style " << static_cast<int>(row.combatType);
        EXPECT_EQ(anim->GetBool("IsBlocking"), row.isBlocking) << "style " << static_cast<int>(row.combatType);
        EXPECT_EQ(anim->GetBool("IsBlockingTwoHand"), row.isBlockingTwoHand)
            << "style " << static_cast<int>(row.combatType);
        ControlButton("BlockButton").Release();
        EXPECT_FALSE(PlayerController::isBlocking);
        // The stick stayed held throughout, so he walks again without a new drag.
        EXPECT_NEAR(WalkPerStep().z, 0.1f, 1e-4f) << "style " << static_cast<int>(row.combatType);
        EXPECT_FALSE(anim->GetBool("IsBlocking"));
        EXPECT_FALSE(anim->GetBool("IsBlockingTwoHand"));
    }
}

TEST_F(PlayerMovement, AStyleChangedWhileBlockingLeavesTheOldStylesBlockOnUntilItBlocksAndReleases) {
    LoadHero();
    PlayerController::combatType = CombatType::OneHandSword;
    ControlButton("BlockButton").Press();
    world.Frame();
    PlayerController::combatType = CombatType::TwoHandSword;
    world.Frame();
    // Release clears the flag of the current style, now two-hand, so the one-hand flag set by the
    // press stays on. Going back to one hand and blocking again is what clears it.
    ControlButton("BlockButton").Release();
    world.Frame();
    EXPECT_FALSE(anim->GetBool("IsBlockingTwoHand"));
    EXPECT_TRUE(anim->GetBool("IsBlocking"));
    PlayerController::combatType = CombatType::OneHandSword;
    ControlButton("BlockButton").Press();
    world.Frame();
    EXPECT_TRUE(anim->GetBool("IsBlocking"));
    ControlButton("BlockButton").Release();
    world.Frame();
    EXPECT_FALSE(anim->GetBool("IsBlocking"));
}

TEST_F(PlayerMovement, KeysSwitchStylesRollAttackAndBlockUntilTheBlockButtonIsReleased) {
    LoadHero();
    PressKey(Key::F);
    EXPECT_EQ(PlayerController::combatType, CombatType::OneHandSword);
    PressKey(Key::G);
    EXPECT_EQ(PlayerController::combatType, CombatType::TwoHandSword);
    PressKey(Key::S);
    EXPECT_TRUE(PlayerController::isRolling);
    EXPECT_EQ(Plays("roll"), 1);
    // The 0.5 s roll has to be over for the attack to be accepted; the 2 s roll cooldown still
    // runs and doesn't hold it back.
    world.Step(0.6);
    PressKey(Key::A);
    EXPECT_TRUE(controller->isAttacking);
    EXPECT_EQ(State(), "TwoHandSlash1");
    world.Step(0.5);
    PressKey(Key::D);
    world.Step(1.0);
    EXPECT_TRUE(PlayerController::isBlocking) << "no key releases it";
    EXPECT_TRUE(anim->GetBool("IsBlockingTwoHand"));
    ControlButton("BlockButton").Press();
    ControlButton("BlockButton").Release();
    EXPECT_FALSE(PlayerController::isBlocking);
}

TEST_F(PlayerMovement, ASpiderWebHalvesTheWalkUntilTheHeroLeavesIt) {
    LoadHero("", Volume("Web", "SpiderWeb"));
    Drag(0, 50);
    EXPECT_NEAR(WalkPerStep().z, 0.1f, 1e-4f);
    MoveOnto("Web");
    // MoveOnto just sets a position, and the overlap is noticed by a physics step. The five steps
    // measured next cover 0.25 units, so he stays within the web, which reaches 1 unit from its
    // centre.
    RunSteps(1);  // the overlap begins
    EXPECT_TRUE(controller->isMovementRestraint);
    EXPECT_NEAR(WalkPerStep().z, 0.05f, 1e-4f);
    MoveAway("Web");
    RunSteps(1);  // it ends
    EXPECT_FALSE(controller->isMovementRestraint);
    EXPECT_NEAR(WalkPerStep().z, 0.1f, 1e-4f);
}

TEST_F(PlayerMovement, ProtectionKeepsAWebFromSlowingAndItsEndLetsTheSlowDownReturn) {
    LoadHero("", Volume("Web", "SpiderWeb"));
    status->ProtectionSpell();
    MoveOnto("Web");
    world.Step(1.0);
    EXPECT_FALSE(controller->isMovementRestraint);
    EXPECT_EQ(controller->movementRestraint, 1.0f);
    // 1.0 + 2.1 = 3.1 s is just past the protection. He hasn't left the web and come back, so the
    // slow-down has to come from the lasting overlap and not from its beginning.
    world.Step(2.1);  // the protection (3 s) has ended; the web still reports
    EXPECT_FALSE(status->isProtectionSpell);
    EXPECT_TRUE(controller->isMovementRestraint);
    EXPECT_EQ(controller->movementRestraint, 0.5f);
}

TEST_F(PlayerMovement, AProtectionCastInsideAWebEndsTheSlowDownAtOnce) {
    LoadHero("", Volume("Web", "SpiderWeb"));
    MoveOnto("Web");
    RunSteps(1);
    ASSERT_TRUE(controller->isMovementRestraint);
    status->ProtectionSpell();
    // Checked with no frame in between: the cast itself lifts the slow-down and puts the factor
    // back to 1.
    EXPECT_FALSE(controller->isMovementRestraint);
    EXPECT_EQ(controller->movementRestraint, 1.0f);
    Drag(0, 50);
    // Five steps of 0.1 move him 0.5 units from the web's centre, still inside its half-width of
    // 1.
    EXPECT_NEAR(WalkPerStep().z, 0.1f, 1e-4f) << "inside the web, protected";
}

TEST_F(PlayerMovement, ADisabledControllerIgnoresTheStickAndTheKeys) {
    LoadHero();
    controller->SetEnabled(false);
    Drag(0, 50);
    // The knob is still dragged, so a walk here would mean the disabled controller had read it.
    EXPECT_EQ(WalkPerStep(), Vec3(0.0f));
    PressKey(Key::S);
    PressKey(Key::F);
    EXPECT_FALSE(PlayerController::isRolling);
    // A fresh load leaves bare hands, so this shows that the F press changed nothing.
    EXPECT_EQ(PlayerController::combatType, CombatType::BareHands);
}

}  // namespace
}  // namespace velmora
