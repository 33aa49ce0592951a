/*
 * Runs the level 3 spider boss in its arena and checks the timing of its phases, its web, its
 * spiderlings, its jumps, its death and how it takes hits. Each test builds a Boss3Scene, may
 * adjust it through the callback given to Load, then uses RunUntil to reach a moment and HitWith
 * to land blows. Times are taken from the game clock at the first frame in which a change is seen,
 * so they are compared with a small tolerance. Tests that only study hits or rolls set aggroDist
 * to 0 to keep the boss from fighting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bosses/Boss3Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Slider.h"

namespace velmora::test {
namespace {

// One and a half frames at 60 frames a second, 0.025 s, because both ends of a measured span are
// only seen at frame boundaries.
constexpr double kFrameTolerance = 1.5 / 60.0;

bool Near(double a, double b) { return std::abs(a - b) <= kFrameTolerance; }

// Leaves out y, so a difference in height between an object and its marker does not count as
// distance.
float HorizontalDistance(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

// Runs the boss from the fight's start to the beginning of its first spider phase.
void RunToSpiderPhase(Boss3Scene& s) {
    // isPhaseTwo marks the spider phase and isPhaseOne the jumps before it. Returning in the first
    // frame of the phase lets callers take GameTime::time as its start.
    ASSERT_TRUE(s.RunUntil([&] { return s.Boss().isPhaseTwo; }, 15.0)) << "no spider phase began";
}

struct PoolRow {
    const char* name;
    int amountToPool;
};
void PrintTo(const PoolRow& row, std::ostream* os) { *os << row.name; }

class BossLevel3SpiderPhase : public ::testing::TestWithParam<PoolRow> {};

// Shots are due at 2, 3, 4 and 5 s, then 8 to 11 s, then 14 to 17 s, and the phase ends at 1.5 + 3
// × 6 = 19.5 s. The test notes each pooled shot that goes from off to on and compares its time
// with these beats.
TEST_P(BossLevel3SpiderPhase, LastsNineteenAndAHalfSecondsWithThreeVolleysOfFourShotsFromASetPoint) {
    Boss3Scene s;
    // A fatal assertion inside a called function returns from that function alone, so this wrapper
    // is what ends the test when loading fails.
    ASSERT_NO_FATAL_FAILURE(s.Load([&](Boss3Scene& scene) { scene.pool->amountToPool = GetParam().amountToPool; }));
    s.KeepPartyOutOfHarm();
    RunToSpiderPhase(s);
    const double start = GameTime::time;

    // The boss stands on one of the four set points, and the agent stays stopped.
    bool onSetPoint = false;
    for (SceneObject* point : s.Boss().spiderJumpLocations)
        onSetPoint |= HorizontalDistance(s.boss->Position(), point->Position()) < 0.05f;
    EXPECT_TRUE(onSetPoint);

    // Shot n of volley k leaves 1.5 s + k × 6 s + n × 1 s + 0.5 s after the phase began.
    std::set<double> expected;
    for (int k = 0; k < 3; ++k)
        for (int n = 0; n < 4; ++n) expected.insert(1.5 + k * 6.0 + n * 1.0 + 0.5);

    std::vector<double> fired;
    // Sized from the pool after loading, one flag for each copy. A copy that goes off and comes
    // back on is counted again, so a small pool can fire more shots than it has copies.
    std::vector<bool> wasActive(s.pool->pooledObjects.size(), false);
    bool agentHeld = true;
    ASSERT_TRUE(s.RunUntil([&] { return !s.Boss().isPhaseTwo; }, 25.0,
                           [&] {
                               for (std::size_t i = 0; i < wasActive.size(); ++i) {
                                   const bool active = s.pool->pooledObjects[i]->IsActiveInScene();
                                   if (active && !wasActive[i]) fired.push_back(GameTime::time - start);
                                   wasActive[i] = active;
                               }
                               // canMove is only judged while the phase lasts, because the agent
                               // may already be free again in the frame that ends it.
                               agentHeld &= !s.boss->Get<NavigationAgent>()->canMove || !s.Boss().isPhaseTwo;
                           }));

    EXPECT_TRUE(Near(GameTime::time - start, 19.5)) << GameTime::time - start;
    EXPECT_TRUE(agentHeld);
    EXPECT_EQ(s.Boss().phase, BossLevel3::Phase::Melee);
    EXPECT_EQ(s.Boss().atkNum, 0);
    // Every shot leaves on its beat; with a small pool some beats pass without a free copy.
    for (double t : fired) {
        bool onBeat = false;
        for (double e : expected) onBeat |= Near(t, e);
        EXPECT_TRUE(onBeat) << "a shot left at " << t << " s";
    }
    // Twelve copies are enough for twelve shots even if none returns to the pool. With two copies
    // some beats find none free, but each copy must still fire at least once.
    if (GetParam().amountToPool >= 12) {
        EXPECT_EQ(fired.size(), 12u);
    } else {
        EXPECT_LT(fired.size(), 12u);
        EXPECT_GE(fired.size(), static_cast<std::size_t>(GetParam().amountToPool));
    }
    // The shot sound plays on every beat, free copy or not.
    EXPECT_EQ(s.Sounds().PlayCount("spidershot1") + s.Sounds().PlayCount("spidershot2"), 12);
}

INSTANTIATE_TEST_SUITE_P(Pools, BossLevel3SpiderPhase,
                         ::testing::Values(PoolRow{"AmpleFor12Shots", 12}, PoolRow{"ExhaustedMidVolley", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Measures the web from the frame it is cast. Inside it the hero's movement factor is 0.5 and the
// companion's top speed 2; once it ends they must read 1 and 4 again, although neither of them was
// moved out by the test.
TEST(BossLevel3, WebSlowsHeroAndCompanionAndEndsAfterWebDurationEvenInsideIt) {
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(s.Load());
    ASSERT_TRUE(s.RunUntil([&] { return s.web->IsActiveInScene(); }, 10.0)) << "no web was cast";
    const double cast = GameTime::time;
    const Vec3 centre = s.web->Position();
    // Both stand in the web: the companion walks to her spot beside the hero, inside it too.
    s.hero->SetPosition(centre);
    s.vezevad->SetPosition(centre + Vec3(-1.5f, 0.0f, -1.5f));
    // Gives the physics time to notice the overlap before the slowdown is read.
    s.world.Step(0.5);

    PlayerController& rirer = *s.hero->Get<PlayerController>();
    VezevadStatus& status = *s.vezevad->Get<VezevadStatus>();
    NavigationAgent& herAgent = *s.vezevad->Get<NavigationAgent>();
    EXPECT_FLOAT_EQ(rirer.movementRestraint, 0.5f);
    EXPECT_TRUE(rirer.isMovementRestraint);
    EXPECT_FLOAT_EQ(herAgent.maxSpeed, 2.0f);
    EXPECT_TRUE(status.isMovementRestraint);

    const float webDuration = s.Boss().webDuration;
    // Stops 0.1 s before the end, four times the tolerance, to show that the web is still there
    // and still slows the hero.
    ASSERT_TRUE(s.RunUntil([&] { return GameTime::time - cast >= webDuration - 0.1; }, webDuration));
    EXPECT_TRUE(s.web->IsActiveInScene());
    EXPECT_FLOAT_EQ(rirer.movementRestraint, 0.5f);

    ASSERT_TRUE(s.RunUntil([&] { return !s.web->IsActiveInScene(); }, 0.5));
    EXPECT_TRUE(Near(GameTime::time - cast, webDuration)) << GameTime::time - cast;
    s.world.Step(0.5);
    // Without this the restored speed would prove nothing, as the hero might simply have left the
    // web's area.
    EXPECT_LT(HorizontalDistance(s.hero->Position(), centre), 2.0f) << "the hero should still stand where the web was";
    EXPECT_FLOAT_EQ(rirer.movementRestraint, 1.0f);
    EXPECT_FALSE(rirer.isMovementRestraint);
    EXPECT_FLOAT_EQ(herAgent.maxSpeed, 4.0f);
    EXPECT_FALSE(status.isMovementRestraint);
}

// Puts the three spiderlings in different states before the second call: the first has just
// fallen, the second is wounded, the third fell long ago. The call must bring back the first and
// third at their points with 10 health, more than the 4 they began with, and leave the second as
// it is.
TEST(BossLevel3, SpiderPhaseRevivesOnlyTheFallenSpiderlingsAtTheirPoints) {
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(s.Load());
    s.KeepPartyOutOfHarm();
    // Taken before the first call, which must use these places and not the boss's spiderLocations.
    Vec3 placed[3];
    for (int k = 0; k < 3; ++k) placed[k] = s.spiderlings[k]->Position();
    RunToSpiderPhase(s);

    // The first call brings all three where they stand in the scene.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(s.spiderlings[k]->IsActiveInScene()) << k;
        EXPECT_LT(HorizontalDistance(s.spiderlings[k]->Position(), placed[k]), 0.3f) << k;
        EXPECT_FLOAT_EQ(s.Spiderling(k).GetHealth(), 4.0f) << k;
    }

    // The third falls early and is long gone by the next call; the second is only wounded.
    s.HitWith("PlayerEliteAttack", *s.spiderlings[2]);
    s.HitWith("PlayerBasicAttack", *s.spiderlings[1]);
    ASSERT_LE(s.Spiderling(2).GetHealth(), 0.0f);
    ASSERT_FLOAT_EQ(s.Spiderling(1).GetHealth(), 2.0f);

    // The first falls less than 3 s before the next call, while its removal still waits.
    ASSERT_TRUE(s.RunUntil([&] { return s.Boss().isPhaseOne; }, 60.0)) << "no second jump phase";
    const double jumpsBegan = GameTime::time;
    // Waiting 3.5 s into the jumps puts the kill close enough to the next call for the removal to
    // be pending when the revival comes. The check after it confirms that the jumps are not over
    // yet.
    ASSERT_TRUE(s.RunUntil([&] { return GameTime::time - jumpsBegan >= 3.5; }, 4.0));
    ASSERT_TRUE(s.Boss().isPhaseOne);
    s.HitWith("PlayerEliteAttack", *s.spiderlings[0]);
    ASSERT_LE(s.Spiderling(0).GetHealth(), 0.0f);
    // By now the third is already switched off, so the call below has to deal with both a removed
    // spiderling and one still waiting for removal.
    EXPECT_FALSE(s.spiderlings[2]->IsActiveInScene());

    const Vec3 woundedAt = s.spiderlings[1]->Position();
    ASSERT_TRUE(s.RunUntil([&] { return s.Boss().isPhaseTwo; }, 5.0)) << "no second spider phase";
    for (int k : {0, 2}) {
        EXPECT_TRUE(s.spiderlings[k]->IsActiveInScene()) << k;
        EXPECT_LT(HorizontalDistance(s.spiderlings[k]->Position(), s.Boss().spiderLocations[k]->Position()), 0.3f) << k;
        EXPECT_FLOAT_EQ(s.Spiderling(k).GetHealth(), 10.0f) << k;
    }
    // Health and place are both compared, so a wounded spiderling that was healed or sent back to
    // its point would be caught.
    EXPECT_FLOAT_EQ(s.Spiderling(1).GetHealth(), 2.0f);
    EXPECT_LT(HorizontalDistance(s.spiderlings[1]->Position(), woundedAt), 0.3f);

    // The one revived inside its removal's 3 s stays in the fight.
    s.world.Step(3.5);
    EXPECT_TRUE(s.spiderlings[0]->IsActiveInScene());
    EXPECT_FALSE(s.Spiderling(0).isDead);
}

struct JumpRow {
    const char* name;
    float heroDistance;
};
void PrintTo(const JumpRow& row, std::ostream* os) { *os << row.name; }

class BossLevel3Jump : public ::testing::TestWithParam<JumpRow> {};

TEST_P(BossLevel3Jump, AddsTenTimesTheDistanceToTheHeroAlongItsFacing) {
    Boss3Scene s;
    const float d = GetParam().heroDistance;
    ASSERT_NO_FATAL_FAILURE(s.Load([&](Boss3Scene& scene) {
        scene.hero->SetPosition({0.0f, 0.0f, 0.0f});
        scene.boss->SetPosition({d * 0.6f, 0.0f, d * 0.8f});
    }));
    // The push comes in the routine step that plays the jump sound, after that frame's physics.
    ASSERT_TRUE(s.RunUntil([&] { return s.Sounds().PlayCount("spiderjump") > 0; }, 3.0));
    const Vec3 velocity = s.boss->Get<PhysicsBody>()->Velocity();
    const Vec3 toHero = glm::normalize(Vec3(-0.6f, 0.0f, -0.8f));
    // The speed should be 50 from five units and 80 from eight, within half a percent. The limit
    // of 0.999 on the dot product allows about 2.5 degrees between the push and the line to the
    // hero.
    EXPECT_NEAR(glm::length(velocity), 10.0f * d, 0.05f * d);
    EXPECT_GT(glm::dot(glm::normalize(velocity), toHero), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Distances, BossLevel3Jump,
                         ::testing::Values(JumpRow{"FiveUnits", 5.0f}, JumpRow{"EightUnits", 8.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The condition is a plain function pointer, so the lambdas in the rows cannot capture anything
// and get the scene as an argument.
struct DeathRow {
    const char* name;
    // Runs the fight to the moment of the killing blows.
    bool (*until)(Boss3Scene&);
};
void PrintTo(const DeathRow& row, std::ostream* os) { *os << row.name; }

class BossLevel3Death : public ::testing::TestWithParam<DeathRow> {};

// Kills the boss at two awkward moments and then waits to see that nothing it had started goes on.
// What may be in progress, such as the web, the sounds so far and the phase, is noted first and
// compared afterwards.
TEST_P(BossLevel3Death, CountsOneKillStopsEveryRoutineAndSwitchesWeaponAndSpiderlingsOff) {
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(s.Load());
    s.KeepPartyOutOfHarm();
    ASSERT_TRUE(s.RunUntil([&] { return GetParam().until(s); }, 15.0));
    // Whether a web is out at this point differs from row to row, so it is remembered and not
    // assumed.
    const bool webWasOut = s.web->IsActiveInScene();

    // Three blows of 50 bring 125 health to 75, 25 and then below zero, so the third one kills.
    GameControl::playerAttackDamage = 50.0f;
    // Each blow lands after the last one's damage window.
    for (int hit = 0; hit < 3; ++hit) {
        s.HitWith("PlayerBasicAttack", *s.boss);
        s.world.Step(0.25);
    }
    ASSERT_TRUE(s.Boss().isDead);
    EXPECT_EQ(GameControl::levelKillCount, 1);

    // Hits after the death change nothing more.
    for (int hit = 0; hit < 3; ++hit) {
        // These blows also land outside each other's damage window, so nothing but the death
        // itself can keep the kill count at 1.
        s.HitWith("PlayerMagic", *s.boss);
        s.world.Step(0.25);
    }
    const Vec3 fellAt = s.boss->Position();
    // The log is not cleared, so the total so far is kept and must be unchanged at the end.
    const int shotSounds = s.Sounds().PlayCount("spidershot1") + s.Sounds().PlayCount("spidershot2");
    const BossLevel3::Phase phase = s.Boss().phase;
    // Longer than a full spider phase of 19.5 s, so a routine that survived the death would have
    // time to fire, move the boss or change its phase.
    s.world.Step(25.0);

    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(s.boss->IsActiveInScene()) << "a boss is never removed";
    EXPECT_TRUE(s.boss->Get<AnimationController>()->GetBool("IsDying"));
    EXPECT_FALSE(s.boss->Get<NavigationAgent>()->IsEnabled());
    EXPECT_FALSE(s.Boss().isAttacking);
    EXPECT_FALSE(s.world.scene().Find("SpiderBoss/Weapon")->IsActiveSelf());
    // Reads the object's own switch, so the check does not pass merely because a parent is off.
    for (SceneObject* spiderling : s.spiderlings) EXPECT_FALSE(spiderling->IsActiveSelf());
    EXPECT_EQ(s.Sounds().PlayCount("spidershot1") + s.Sounds().PlayCount("spidershot2"), shotSounds);
    EXPECT_EQ(s.ActiveShots(), 0);
    EXPECT_EQ(s.Boss().phase, phase);
    EXPECT_LT(HorizontalDistance(s.boss->Position(), fellAt), 0.05f);
    // The web's own routine stopped with the rest: a web never cast stays away, one out stays.
    EXPECT_EQ(s.web->IsActiveSelf(), webWasOut);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BossLevel3Death,
    ::testing::Values(DeathRow{"AtAJumpImpact",
                               [](Boss3Scene& s) { return s.world.scene().Find("SpiderBoss/Weapon")->IsActiveSelf(); }},
                      DeathRow{"DuringAVolley",
                               [](Boss3Scene& s) { return s.Boss().isPhaseTwo && s.ActiveShots() > 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Damage intake -----------------------------------------------------------------------

// Loads the arena with a boss that never sees the hero, so it stands still to be hit, and the
// hit damage of the other boss fights.
void LoadQuietBoss(Boss3Scene& s) {
    ASSERT_NO_FATAL_FAILURE(s.Load([](Boss3Scene& scene) { scene.Boss().aggroDist = 0.0f; }));
    // Set after Load so that it is in force when the blows land; the damage in the HitRow table
    // only holds for an attack damage of 2.
    GameControl::playerAttackDamage = 2.0f;
}

// EmittedCount is a running total, so a test has to take a reading first and compare the
// difference.
std::uint64_t Blood(Boss3Scene& s) {
    return s.world.scene().Find("SpiderBoss/Blood")->Get<ParticleEffect>()->EmittedCount();
}

struct HitRow {
    const char* tag;
    float damage;  // with playerAttackDamage 2
    // The second entry is null for a hit with a single sound and must be tested before it is
    // looked up.
    const char* hitSounds[2];
};
void PrintTo(const HitRow& row, std::ostream* os) { *os << row.tag; }

class BossLevel3Damage : public ::testing::TestWithParam<HitRow> {};

// Three blows, the second inside the window of the first. For magic, health goes 122, 122, 119,
// yet the second blow still adds its blood and its sound.
TEST_P(BossLevel3Damage, HitTakesItsShareOnceInsideTheDamageWindowButAlwaysBleeds) {
    const HitRow& row = GetParam();
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(LoadQuietBoss(s));
    auto hitSounds = [&] {
        return s.Sounds().PlayCount(row.hitSounds[0]) + (row.hitSounds[1] ? s.Sounds().PlayCount(row.hitSounds[1]) : 0);
    };
    const int soundsBefore = hitSounds();
    const std::uint64_t bloodBefore = Blood(s);

    s.HitWith(row.tag, *s.boss);
    EXPECT_FLOAT_EQ(s.Boss().health, 125.0f - row.damage);
    EXPECT_TRUE(s.Boss().isDamaged);
    s.HitWith(row.tag, *s.boss);  // a few physics steps later: inside the window
    EXPECT_FLOAT_EQ(s.Boss().health, 125.0f - row.damage);
    // Three particles for each of the two hits, including the one that took no health.
    EXPECT_EQ(Blood(s) - bloodBefore, 6u);
    EXPECT_EQ(hitSounds() - soundsBefore, 2);

    s.world.Step(0.25);
    EXPECT_FALSE(s.Boss().isDamaged);
    s.HitWith(row.tag, *s.boss);
    EXPECT_FLOAT_EQ(s.Boss().health, 125.0f - 2.0f * row.damage);
    // The bar is compared with the boss's own health after the last hit, so it has to follow
    // damage at once.
    EXPECT_FLOAT_EQ(s.world.scene().Find("SpiderBoss/StatusBar/HealthBar")->Get<Slider>()->Value(), s.Boss().health);
}

INSTANTIATE_TEST_SUITE_P(Tags, BossLevel3Damage,
                         ::testing::Values(HitRow{"PlayerBasicAttack", 2.0f, {"swordhit1", "swordhit2"}},
                                           HitRow{"PlayerEliteAttack", 4.0f, {"swordhit1", "swordhit2"}},
                                           HitRow{"PlayerMagic", 3.0f, {"magichit", nullptr}}),
                         [](const auto& info) { return std::string(info.param.tag); });

// damagedNum counts landed elite hits only: basic and magic leave it at 0, the first elite makes
// it 1, a touch in the same window changes nothing, and the next landed one plays the flinch and
// sets it back to 0. The four hits that land take 13, leaving 112.
TEST(BossLevel3, EverySecondLandedEliteHitFlinches) {
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(LoadQuietBoss(s));
    auto hurtVoices = [&] {
        return s.Sounds().PlayCount("spiderbossdamaged1") + s.Sounds().PlayCount("spiderbossdamaged2");
    };
    auto animState = [&] { return std::string(s.boss->Get<AnimationController>()->CurrentState().name); };

    // Basic and magic hits never flinch.
    s.HitWith("PlayerBasicAttack", *s.boss);
    s.world.Step(0.25);
    s.HitWith("PlayerMagic", *s.boss);
    s.world.Step(0.25);
    EXPECT_EQ(s.Boss().damagedNum, 0);
    EXPECT_EQ(hurtVoices(), 0);

    // Two elite touches inside one window: one counts.
    s.HitWith("PlayerEliteAttack", *s.boss);
    s.HitWith("PlayerEliteAttack", *s.boss);
    EXPECT_EQ(s.Boss().damagedNum, 1);
    EXPECT_EQ(hurtVoices(), 0);
    // The first elite hit alone must not start the flinch animation, so the state is checked
    // before and after the second.
    EXPECT_NE(animState(), "Damaged");
    s.world.Step(0.25);

    // The next one that lands is the second: the flinch.
    s.HitWith("PlayerEliteAttack", *s.boss);
    EXPECT_EQ(hurtVoices(), 1);
    EXPECT_EQ(animState(), "Damaged");
    EXPECT_EQ(s.Boss().damagedNum, 0);
    EXPECT_FLOAT_EQ(s.Boss().health, 125.0f - 2.0f - 3.0f - 4.0f - 4.0f);
}

// ---- Roll-through ------------------------------------------------------------------------

struct RollRow {
    // The two distances lie on either side of the three-unit limit. The hero rolls away from the
    // boss, so one who starts at 4 units does not come within reach during the roll.
    const char* name;
    float heroDistance;  // in front of the boss, when the roll begins
    bool switchesOff;
};
void PrintTo(const RollRow& row, std::ostream* os) { *os << row.name; }

class BossLevel3Roll : public ::testing::TestWithParam<RollRow> {};

// Places the hero in front of the boss, starts one roll with a single-frame key press and watches
// the boss's collider. Near the boss it must go off and return after half a second; farther away
// it must stay on.
TEST_P(BossLevel3Roll, HeroRollingWithinThreeUnitsSwitchesTheBodyOffForHalfASecond) {
    const RollRow& row = GetParam();
    Boss3Scene s;
    ASSERT_NO_FATAL_FAILURE(s.Load([&](Boss3Scene& scene) {
        scene.Boss().aggroDist = 0.0f;
        scene.hero->SetPosition(scene.boss->Position() - Vec3(0.0f, 0.0f, row.heroDistance));
    }));
    // Facing away from the boss, so the roll does not run into it.
    s.hero->LookAt(s.hero->Position() - Vec3(0.0f, 0.0f, 5.0f));
    s.world.Step(2.1);  // the roll's cooldown at start
    Collider& coll = *s.boss->Get<Collider>();
    ASSERT_TRUE(coll.IsEnabled());
    Input::PressKey(Key::S);
    s.world.Frame();
    Input::ReleaseKey(Key::S);
    ASSERT_TRUE(PlayerController::isRolling);

    // The collider is checked in each frame until the roll ends, not just at the end, because a
    // short switch-off would otherwise be missed.
    if (!row.switchesOff) {
        bool stayedOn = true;
        ASSERT_TRUE(
            s.RunUntil([&] { return !PlayerController::isRolling; }, 3.0, [&] { stayedOn &= coll.IsEnabled(); }));
        EXPECT_TRUE(stayedOn);
        EXPECT_FALSE(s.Boss().isColliderOnOff);
        return;
    }
    // The reaction must come within 0.1 s of the roll, and the half second runs from the first
    // frame in which the collider is seen off.
    ASSERT_TRUE(s.RunUntil([&] { return !coll.IsEnabled(); }, 0.1));
    const double off = GameTime::time;
    EXPECT_TRUE(s.Boss().isColliderOnOff);
    ASSERT_TRUE(s.RunUntil([&] { return coll.IsEnabled(); }, 1.0));
    EXPECT_TRUE(Near(GameTime::time - off, 0.5)) << "off for half a second, not " << GameTime::time - off;
    EXPECT_FALSE(s.Boss().isColliderOnOff);
}

INSTANTIATE_TEST_SUITE_P(Distances, BossLevel3Roll,
                         ::testing::Values(RollRow{"Within", 2.5f, true}, RollRow{"Beyond", 4.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
