// The companion's damage intake, web slow-down, poses and death, driven through real overlaps:
// tagged trigger volumes moved onto her in a headless scene, her real navigation agent walking.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "companion/PartyScene.h"
#include "companion/VezevadStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::Companion;
using test::Ground;
using test::HeroPoint;
using test::Point;
using test::SceneWith;
using test::TaggedVolume;

// Runs the companion in a small scene where one tagged trigger volume waits at this far corner,
// still above the ground, until a test drops it onto her. Damage, slow-down and death then come
// from the overlap that physics reports, while poses are started by calling her status component.
// Health, death and the clock's scale are static, whereas the pose flags, agent and animator
// belong to the current scene. Most timings are measured from a stored start time, so that
// successive checks do not add up their rounding.
const Vec3 kFarAway(15.0f, 0.5f, 15.0f);

class VezevadStatusTest : public ::testing::Test {
protected:
    // The death test ends with a frozen clock, and the scale is static: left at 0 it would stop
    // time for the tests after it.
    void TearDown() override { GameTime::scale = 1.0f; }

    // The companion at the origin, her target `targetAt`, the hero ahead of her, and a volume
    // tagged `tag` far off until a test moves it onto her.
    void Load(const std::string& tag, const Vec3& targetAt = Vec3(0.0f),
              const std::string& other = Point("Other", kFarAway)) {
        world.Load(SceneWith({Ground(), HeroPoint(Vec3(0.0f, 0.0f, 4.0f)), Point("VezevadTarget", targetAt),
                              Companion(Vec3(0.0f)), TaggedVolume("Hazard", tag, kFarAway), other}));
        world.Frame();  // start-ups
        vezevad = world.scene().Find("Vezevad");
        status = vezevad->Get<VezevadStatus>();
        agent = vezevad->Get<NavigationAgent>();
        anim = vezevad->Get<AnimationController>();
        hazard = world.scene().Find("Hazard");
        // The sound backend is shared through Audio, so its counts are cleared to start each scene
        // from zero.
        Sounds().Clear();
    }
    // The volume is placed once and does not follow her, so she has to be standing still, by
    // target or by pose, for it to stay on her.
    void MoveOnto() { hazard->SetPosition(vezevad->Position() + Vec3(0.0f, 0.8f, 0.0f)); }
    void MoveAway() { hazard->SetPosition(kFarAway); }
    // The cast to a reference throws if another backend is in use, instead of handing back a null.
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    std::uint64_t Blood() { return world.scene().Find("Vezevad/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    float Bar() { return world.scene().Find("Vezevad/HealthBar")->Get<Slider>()->Value(); }
    // Runs frames until `seconds` of game time after `from`, or for as many frames as that
    // takes at normal speed once the game is frozen.
    void StepTo(double from, double seconds) {
        // The budget covers the whole span from `from`, not just what is left of it, so it
        // suffices at normal speed and still ends the loop when time stands still.
        for (int budget = world.Frames(seconds) + 2; budget > 0; --budget) {
            // The small margin absorbs rounding in the summed frame times; without it a check
            // could run one frame too far. A moment already reached returns without a frame.
            if (GameTime::time >= from + seconds - 1e-9) return;
            world.Frame();
        }
    }

    test::TestWorld world;
    SceneObject* vezevad = nullptr;
    SceneObject* hazard = nullptr;
    VezevadStatus* status = nullptr;
    NavigationAgent* agent = nullptr;
    AnimationController* anim = nullptr;
};

TEST_F(VezevadStatusTest, EachTagTakesItsRowOfTheDamageTable) {
    // Health starts at 100 after each load, so 92.5 means a hit of 7.5. For the continuous rows
    // the loss is rate times time held: 20 per second for 1 s leaves 80, and 5 per second for 2 s
    // leaves 90.
    struct Row {
        const char* tag;
        double held;  // seconds the volume stays on her
        float health;
        std::uint64_t blood;
        int hitSounds;
    } rows[] = {
        // Begin rows hit once, however long the volume stays: longer than the hit cooldown here.
        {"EnemyBasicAttack", 1.0, 92.5f, 3, 1},
        {"EnemyEliteAttack", 1.0, 85.0f, 3, 1},
        {"EnemyExplosionAttack", 1.0, 90.0f, 3, 1},
        {"FloorTrap", 1.0, 90.0f, 3, 1},
        // Burning ground: 40 at once, no blood; the next strike waits for the hit cooldown.
        {"EnemyFireGroundAttack", 0.3, 60.0f, 0, 1},
        // Continuous rows, per second over every physics step, silently.
        {"EnemySoulAttack", 1.0, 80.0f, 0, 0},
        {"Poison", 2.0, 90.0f, 0, 0},
        // The web slows; other tags do nothing, and a tag counts only whole.
        {"SpiderWeb", 1.0, 100.0f, 0, 0},
        {"EnemySoulAttackTrail", 1.0, 100.0f, 0, 0},
        {"Player", 1.0, 100.0f, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        Load(row.tag);
        MoveOnto();
        world.Step(row.held);
        MoveAway();
        // A little more time after the volume has gone shows that the damage stops with the
        // overlap and lets the bar catch up.
        world.Step(0.1);
        // Continuous damage is a sum of many small steps, so an exact comparison would be too
        // strict.
        EXPECT_NEAR(VezevadStatus::health, row.health, 1e-3f);
        EXPECT_NEAR(Bar(), row.health, 1e-3f);
        EXPECT_EQ(Blood(), row.blood);
        EXPECT_EQ(Sounds().PlayCount("playerhit"), row.hitSounds);
        EXPECT_FALSE(VezevadStatus::isDead);
    }
}

TEST_F(VezevadStatusTest, FireGroundStrikesAgainEachTimeTheHitCooldownEndsAndTheThirdLeavesHerDead) {
    Load("EnemyFireGroundAttack");
    MoveOnto();
    // The start is taken before the first physics step, so the strikes fall slightly after 0, 0.5
    // and 1.0 s.
    const double start = GameTime::time;
    struct Check {
        double at;
        float health;
        bool dead;
    } checks[] = {{0.1, 60.0f, false},  {0.45, 60.0f, false}, {0.6, 20.0f, false},
                  {0.95, 20.0f, false}, {1.15, -20.0f, true}, {3.0, -20.0f, true}};
    for (const Check& c : checks) {
        StepTo(start, c.at);
        EXPECT_FLOAT_EQ(VezevadStatus::health, c.health) << "at " << c.at;
        EXPECT_EQ(VezevadStatus::isDead, c.dead) << "at " << c.at;
    }
    // One sound for each strike that counted, none for the time spent in the fire after her death.
    EXPECT_EQ(Sounds().PlayCount("playerhit"), 3);
    EXPECT_EQ(Bar(), 0.0f) << "the bar shows negative health as empty";
}

TEST_F(VezevadStatusTest, TheHitCooldownIgnoresASecondHitUntilItEnds) {
    struct Row {
        double again;  // seconds after the first hit that the volume comes back
        float health;
    } rows[] = {{0.3, 92.5f}, {0.7, 85.0f}};
    // The two rows lie on either side of a cooldown of about 0.5 s.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.again);
        Load("EnemyBasicAttack");
        MoveOnto();
        world.Frame();
        world.Frame();  // the first physics step: the hit
        ASSERT_FLOAT_EQ(VezevadStatus::health, 92.5f);
        EXPECT_TRUE(status->isGettingHit);
        // A discrete tag hits when the overlap begins, so the volume has to leave before it can
        // hit a second time.
        MoveAway();
        world.Step(row.again);
        MoveOnto();
        // In the first row this ends at about 0.4 s, still within the cooldown, so the second hit
        // is refused and not just late.
        world.Step(0.1);
        EXPECT_FLOAT_EQ(VezevadStatus::health, row.health);
    }
}

TEST_F(VezevadStatusTest, ContinuousDamageStartsNoHitCooldownSoADiscreteHitStillCounts) {
    Load("Poison", Vec3(0.0f), TaggedVolume("Blade", "EnemyBasicAttack", kFarAway));
    MoveOnto();
    world.Step(1.0);
    EXPECT_FALSE(status->isGettingHit);
    world.scene().Find("Blade")->SetPosition(vezevad->Position() + Vec3(0.0f, 1.0f, 0.0f));
    world.Step(1.0);
    MoveAway();
    world.Step(0.1);
    // The poison has been on her for both seconds, 2 * 5 = 10, and the blade adds its single 7.5,
    // which leaves 82.5.
    EXPECT_NEAR(VezevadStatus::health, 100.0f - 10.0f - 7.5f, 1e-3f);
}

TEST_F(VezevadStatusTest, DuringTheProtectionPoseNoTagAffectsHer) {
    for (const char* tag : {"EnemyBasicAttack", "EnemyEliteAttack", "EnemyExplosionAttack", "FloorTrap",
                            "EnemyFireGroundAttack", "EnemySoulAttack", "Poison", "SpiderWeb"}) {
        SCOPED_TRACE(tag);
        Load(tag);
        // The pose starts before the volume arrives, so even the first contact falls under it.
        status->ProtectionSpell();
        MoveOnto();
        // Half of the 3 s pose: long enough for a hit or a slow-down to show, with the pose still
        // running at the checks.
        world.Step(1.5);
        EXPECT_EQ(VezevadStatus::health, 100.0f);
        EXPECT_EQ(Blood(), 0u);
        EXPECT_EQ(Sounds().PlayCount("playerhit"), 0);
        EXPECT_EQ(agent->maxSpeed, 4.0f);
        EXPECT_FALSE(status->isMovementRestraint);
        EXPECT_FALSE(status->isGettingHit);
    }
}

TEST_F(VezevadStatusTest, TheProtectionPoseHoldsHerForThreeSecondsAndCoolsDownForTenFromItsStart) {
    // With her target 12 units off she would walk at once, so standing still can only come from
    // the pose.
    Load("EnemyBasicAttack", Vec3(12.0f, 0.0f, 0.0f));
    world.Frame();
    status->ProtectionSpell();
    const double start = GameTime::time;
    const Vec3 stood = vezevad->Position();
    struct Check {
        double at;
        bool press;  // press again here
        // The presses at 5.0 and 9.9 are refused though the pose ended at 3.0, and the one at 10.1
        // works. A cooldown counted from the end of the pose would refuse that one too, until
        // 13.0.
        bool pose;
    } checks[] = {{0.1, false, true}, {2.9, false, true}, {3.1, false, false},
                  {5.0, true, false}, {9.9, true, false}, {10.1, true, true}};
    for (const Check& c : checks) {
        StepTo(start, c.at);
        // The flag, the animator's bool and the agent's stop are checked without a frame in
        // between, so the press has to set them all at once.
        if (c.press) status->ProtectionSpell();
        EXPECT_EQ(status->isProtectionSpell, c.pose) << "at " << c.at;
        EXPECT_EQ(anim->GetBool("IsProtectionSpell"), c.pose) << "at " << c.at;
        if (!c.press) {  // the controller moves to a new state in the next frame
            EXPECT_EQ(anim->CurrentState().IsName("ProtectionSpell"), c.pose) << "at " << c.at;
        }
        EXPECT_EQ(agent->canMove, !c.pose) << "at " << c.at;
        // Her position is compared only during the first pose, as she is meant to have walked on
        // by the later checks.
        if (c.at < 3.0) {
            EXPECT_LT(glm::distance(vezevad->Position(), stood), 0.05f) << "she stands at " << c.at;
        }
    }
    // Once the pose ended she walked on toward her target.
    EXPECT_GT(vezevad->Position().x, stood.x + 4.0f);
}

TEST_F(VezevadStatusTest, TheMagicPoseFiresItsTriggerAndHoldsHerForTwoSecondsWithItsOwnCooldown) {
    Load("EnemyBasicAttack", Vec3(12.0f, 0.0f, 0.0f));
    status->MagicSpell();
    const double start = GameTime::time;
    world.Frame();
    EXPECT_TRUE(anim->CurrentState().IsName("MagicArea"));
    struct Check {
        double at;
        bool press;
        // The press at 1.0 falls inside the pose and must not prolong it: a restarted pose would
        // last until 3.0 and fail the check at 2.1. The cooldown of 8 s runs from the start, so
        // 7.9 is refused and 8.1 accepted.
        bool pose;
    } checks[] = {{1.0, true, true},  {1.9, false, true}, {2.1, false, false},
                  {5.0, true, false}, {7.9, true, false}, {8.1, true, true}};
    for (const Check& c : checks) {
        StepTo(start, c.at);
        if (c.press) status->MagicSpell();
        EXPECT_EQ(status->isMagicSpell, c.pose) << "at " << c.at;
        EXPECT_EQ(agent->canMove, !c.pose) << "at " << c.at;
    }
}

TEST_F(VezevadStatusTest, AMagicPoseEndingDuringTheProtectionPoseLeavesHerStandingUntilTheProtectionEnds) {
    Load("EnemyBasicAttack", Vec3(12.0f, 0.0f, 0.0f));
    status->MagicSpell();
    const double start = GameTime::time;
    const Vec3 stood = vezevad->Position();
    StepTo(start, 1.0);
    status->ProtectionSpell();  // until 4.0
    // The magic pose ran out at 2.0, while the protection still holds her until 4.0. Its end must
    // therefore not release the agent.
    StepTo(start, 2.5);
    EXPECT_FALSE(status->isMagicSpell);
    EXPECT_FALSE(agent->canMove);
    StepTo(start, 3.9);
    EXPECT_LT(glm::distance(vezevad->Position(), stood), 0.05f);
    StepTo(start, 4.1);
    EXPECT_TRUE(agent->canMove);
    StepTo(start, 5.0);
    // About 0.9 s of walking at up to 4 units per second; the bound of 1.5 leaves room for her to
    // pick up speed.
    EXPECT_GT(vezevad->Position().x, stood.x + 1.5f);
}

TEST_F(VezevadStatusTest, AProtectionPoseEndingDuringTheMagicPoseLetsHerWalkAtOnce) {
    Load("EnemyBasicAttack", Vec3(12.0f, 0.0f, 0.0f));
    status->ProtectionSpell();  // until 3.0
    const double start = GameTime::time;
    StepTo(start, 2.0);
    status->MagicSpell();  // until 4.0
    // The order is the reverse of the test above, and so is the outcome: the end of the protection
    // frees her agent although the magic pose has 0.9 s to go.
    StepTo(start, 3.1);
    EXPECT_TRUE(status->isMagicSpell);
    EXPECT_TRUE(agent->canMove);
}

TEST_F(VezevadStatusTest, HerDeathShowsTheMenuAtThreeSecondsAndFreezesTheGameAtThreeAndAHalf) {
    Load("FloorTrap");
    // Health is lowered after the load, since each load starts her at 100 again. A trap of 10 then
    // lands on 0, which checks that exactly 0 already counts as dead.
    VezevadStatus::health = 10.0f;  // the trap leaves her at exactly 0
    MoveOnto();
    ASSERT_TRUE(world.RunUntil([] { return VezevadStatus::isDead; }, 1.0)) << "the trap of 10 never killed her";
    // The later times count from the frame in which her death was seen, not from the moment the
    // trap was moved.
    const double died = GameTime::time;
    EXPECT_EQ(VezevadStatus::health, 0.0f);
    EXPECT_TRUE(anim->GetBool("IsDying")) << "at once";
    // The animator's bool is set together with the death, but its state changes only in the next
    // frame.
    world.Frame();
    EXPECT_TRUE(anim->CurrentState().IsName("Dying"));
    EXPECT_FALSE(agent->canMove);
    SceneObject* menu = world.scene().Find("Vezevad/DeathMenu");
    struct Check {
        double at;
        bool menu;
        float scale;
    } checks[] = {{2.9, false, 1.0f}, {3.05, true, 1.0f}, {3.45, true, 1.0f}, {3.55, true, 0.0f}};
    for (const Check& c : checks) {
        StepTo(died, c.at);
        EXPECT_EQ(menu->IsActiveInScene(), c.menu) << "at " << c.at;
        EXPECT_EQ(GameTime::scale, c.scale) << "at " << c.at;
    }
    // Dead is final: nothing hurts her or restarts a pose.
    GameTime::scale = 1.0f;
    // Leaving and coming back makes a new overlap, so the trap would hit again if she could still
    // be hurt.
    MoveAway();
    world.Step(0.1);
    MoveOnto();
    world.Step(1.0);
    status->ProtectionSpell();
    status->MagicSpell();
    EXPECT_EQ(VezevadStatus::health, 0.0f);
    EXPECT_FALSE(status->isProtectionSpell);
    EXPECT_FALSE(status->isMagicSpell);
}

TEST_F(VezevadStatusTest, AMagicPoseThatEndsAfterHerDeathDoesNotSetHerWalking) {
    Load("FloorTrap", Vec3(12.0f, 0.0f, 0.0f));
    status->MagicSpell();
    const double start = GameTime::time;
    StepTo(start, 0.5);
    // With 5 left the trap of 10 takes her to -5, well before the magic pose ends at 2.0 s.
    VezevadStatus::health = 5.0f;
    // The pose is holding her, so the volume placed here stays on her although her target is 12
    // units away.
    MoveOnto();
    StepTo(start, 1.0);
    ASSERT_TRUE(VezevadStatus::isDead);
    const Vec3 fell = vezevad->Position();
    StepTo(start, 3.0);  // the pose has ended
    EXPECT_FALSE(status->isMagicSpell);
    // The end of the pose clears its own flag but must leave the agent stopped, or she would walk
    // on dead.
    EXPECT_FALSE(agent->canMove);
    EXPECT_LT(glm::distance(vezevad->Position(), fell), 0.01f);
}

// Her speed over a stretch of her walk, from the time she needs for it; 0 when she does not get
// there within a minute.
float SpeedBetween(test::TestWorld& world, SceneObject& walker, float fromX, float toX) {
    // The stretches must be measured in the order she walks them: she only moves toward +x, and a
    // start she has already passed would be taken as reached at once. A result of 0 is far from
    // the expected speeds, so a companion who gets stuck fails the check.
    if (!world.RunUntil([&] { return walker.Position().x >= fromX; }, 60.0)) return 0.0f;
    const double from = GameTime::time;
    if (!world.RunUntil([&] { return walker.Position().x >= toX; }, 60.0)) return 0.0f;
    return static_cast<float>((toX - fromX) / (GameTime::time - from));
}

TEST_F(VezevadStatusTest, ASpiderWebSlowsHerWalkToTwoAndLeavingItRestoresFour) {
    world.Load(SceneWith({Ground(), HeroPoint(Vec3(14.0f, 0.0f, 0.0f)), Point("VezevadTarget", Vec3(14.0f, 0.0f, 0.0f)),
                          Companion(Vec3(-12.0f, 0.0f, 0.0f)),
                          TaggedVolume("Web", "SpiderWeb", Vec3(0.0f, 1.0f, 0.0f), Vec3(8.0f, 2.0f, 8.0f))}));
    SceneObject& walker = *world.scene().Find("Vezevad");
    NavigationAgent& walkerAgent = *walker.Get<NavigationAgent>();
    EXPECT_NEAR(SpeedBetween(world, walker, -9.0f, -6.0f), 4.0f, 0.3f) << "before the web";
    EXPECT_NEAR(SpeedBetween(world, walker, -2.0f, 2.0f), 2.0f, 0.15f) << "inside the web";
    // She has just passed x = 2 and is still in the web, so the lowered limit and the flag must
    // both be in force.
    EXPECT_EQ(walkerAgent.maxSpeed, 2.0f);
    EXPECT_TRUE(walker.Get<VezevadStatus>()->isMovementRestraint);
    EXPECT_NEAR(SpeedBetween(world, walker, 6.5f, 10.0f), 4.0f, 0.3f) << "after the web";
    EXPECT_EQ(walkerAgent.maxSpeed, 4.0f);
    EXPECT_FALSE(walker.Get<VezevadStatus>()->isMovementRestraint);
}

TEST_F(VezevadStatusTest, LeavingAWebDuringTheProtectionPoseStillRestoresHerSpeed) {
    Load("SpiderWeb");
    MoveOnto();
    world.Step(0.2);
    ASSERT_EQ(agent->maxSpeed, 2.0f);
    status->ProtectionSpell();
    world.Step(0.5);
    EXPECT_EQ(agent->maxSpeed, 2.0f) << "the pose itself does not end the slow-down";
    // The pose keeps new effects off her, but the end of an overlap must still be handled;
    // otherwise she would stay at 2 after leaving the web.
    MoveAway();
    world.Step(0.1);
    EXPECT_EQ(agent->maxSpeed, 4.0f);
    EXPECT_FALSE(status->isMovementRestraint);
}

TEST_F(VezevadStatusTest, AWebSheStandsInWhenTheProtectionPoseEndsSlowsHerFromTheNextStep) {
    Load("SpiderWeb");
    status->ProtectionSpell();
    const double start = GameTime::time;
    // The overlap begins under the pose and is ignored. No second beginning follows when the pose
    // ends, so the slow-down at 3.1 has to come from the web still touching her.
    MoveOnto();
    StepTo(start, 2.9);
    EXPECT_EQ(agent->maxSpeed, 4.0f);
    StepTo(start, 3.1);
    EXPECT_EQ(agent->maxSpeed, 2.0f);
    EXPECT_TRUE(status->isMovementRestraint);
}

TEST_F(VezevadStatusTest, AWebSwitchedOffUnderHerKeepsHerSlowUntilTheWebEndsTheSlowDown) {
    Load("SpiderWeb");
    MoveOnto();
    world.Step(0.2);
    hazard->SetActive(false);  // no end report for a pair ended this way
    world.Step(0.5);
    EXPECT_EQ(agent->maxSpeed, 2.0f);
    // The slow-down has no timer of its own: half a second later it still holds, and this call
    // lifts it without an end of overlap.
    status->SetMovementRestraintNormal();
    EXPECT_EQ(agent->maxSpeed, 4.0f);
    EXPECT_FALSE(status->isMovementRestraint);
}

TEST(VezevadStatusData, DurationsThatAreNotAboveZeroFailTheLoadNamingTheField) {
    for (const char* field :
         {"getHitDuration", "protectionDuration", "protectionCooldown", "magicDuration", "magicCooldown"}) {
        // Zero is refused as well as a negative value, unlike a time for which 0 or more is
        // accepted.
        for (const char* value : {"0", "-1"}) {
            // Each case gets a world of its own, so a failed load leaves nothing behind for the
            // next.
            test::TestWorld world;
            const std::string scene =
                SceneWith({HeroPoint(Vec3(0.0f)), Point("VezevadTarget", Vec3(0.0f)),
                           Companion(Vec3(0.0f), std::string("\"VezevadStatus.") + field + "\": " + value)});
            auto error = world.engine().LoadSceneText(scene, "bad companion");
            ASSERT_TRUE(error) << field << " " << value;
            EXPECT_NE(error->Text().find(field), std::string::npos) << error->Text();
            // The message has to name both the field and its bound, so whoever edits a scene can
            // correct the value from the text alone.
            EXPECT_NE(error->Text().find("above 0"), std::string::npos) << error->Text();
        }
    }
}

}  // namespace
}  // namespace velmora
