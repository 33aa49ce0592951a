/*
 * Drives the level 2 boss through a running scene and compares what can be observed, such as
 * times, speeds, sounds, health and phases, with expected numbers. All tests but the last load a
 * Boss2Scene, place boss and hero, in some cases set the boss's phase by hand, land blows with
 * Strike, and move the clock on with Step or RunUntil. The last one loads the arena scene itself.
 * Timing checks sample state inside the RunUntil condition, so a measured moment is only as exact
 * as the frame it was seen in. Attack damage is shared through GameControl, so a test that changes
 * it does so after Load and before the Strike that uses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/Boss2Scene.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/input/Input.h"
#include "platform/scene/GameTime.h"
#include "platform/ui/Slider.h"

namespace velmora::test {
namespace {

// Times at which a volume went on and off, in seconds of game time.
struct Interval {
    // An interval is opened with its start alone, so off stays at -1 until the volume is seen to
    // go off.
    double on = 0.0;
    double off = -1.0;
};

// Watches a volume frame by frame; also keeps the boss body's speed in each frame it came on.
struct VolumeWatch {
    // Both pointers are borrowed and must outlive the watch. The body is optional: without one,
    // speedsAtOn stays empty and must not be indexed.
    explicit VolumeWatch(SceneObject* v, PhysicsBody* b = nullptr) : volume(v), body(b) {}
    SceneObject* volume = nullptr;
    PhysicsBody* body = nullptr;
    std::vector<Interval> intervals;
    std::vector<float> speedsAtOn;
    bool was = false;

    // Records only changes between two calls, so it has to run in each frame; a volume that goes
    // on and off between two samples leaves no trace. Since was starts false, a volume already on
    // at the first sample counts as coming on then.
    void Sample() {
        const bool now = volume->IsActiveInScene();
        if (now && !was) {
            intervals.push_back({GameTime::time});
            if (body) speedsAtOn.push_back(glm::length(body->Velocity()));
        }
        // The back element exists here, because was can only be true after an earlier sample
        // pushed an interval.
        if (!now && was) intervals.back().off = GameTime::time;
        was = now;
    }
};

// One and a half frames at 60 frames a second, 0.025 s. Both ends of a measured span are seen at
// frame boundaries, so a span may be a frame off, and the extra half absorbs rounding.
constexpr double kFrameSlack = 1.5 / 60.0;

// ---- Dash count from health ------------------------------------------------------------

struct DashRow {
    const char* name;
    std::vector<float> healthPath;  // health after each landed hit, in order
    int dashes;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the row type. Without it a failing row would be shown as raw bytes.
void PrintTo(const DashRow& row, std::ostream* os) { *os << row.name; }

class BossLevel2DashCount : public ::testing::TestWithParam<DashRow> {};

// Brings the boss to the wanted health with landed hits, then sets the dash phase by hand and
// counts sounds until the spin phase begins. Dash and impact sounds are counted apart, so a dash
// that never reaches its impact fails the second check.
TEST_P(BossLevel2DashCount, DashPhaseMakesAsManyDashesAsHealthAllows) {
    const DashRow& row = GetParam();
    Boss2Scene s;
    s.Load({0, 0, 8}, {0, 0, 0});
    float health = 125.0f;  // the boss's health when it starts
    for (float target : row.healthPath) {
        // One basic hit of exactly the missing amount, through the real overlap.
        GameControl::playerAttackDamage = health - target;
        // A basic hit takes the full attack damage, so the path {60, 49} is struck as 65 and then
        // 11.
        s.Strike("Sword");
        s.world.Step(0.25);  // past the damage window
        health = target;
    }
    // Stops the test if a hit missed or fell inside a damage window, because the dash count would
    // then belong to another health than the row names.
    ASSERT_FLOAT_EQ(s.boss->health, health);
    s.boss->phase = BossLevel2::Phase::Dash;

    ASSERT_TRUE(s.RunUntil([&] { return s.boss->phase == BossLevel2::Phase::Spin; }, 30.0));
    EXPECT_EQ(s.Plays("boss2dash"), row.dashes);
    EXPECT_EQ(s.Plays("boss2dashimpact"), row.dashes);
}

// The rows sit on both sides of the steps at 100, 75 and 25, and a step belongs to the lower band:
// 101 gives two dashes, exactly 100 gives three, 76 still three, 75 four and 25 five. There is no
// step at 50, so 50, 49 and 26 all stay at four.
INSTANTIATE_TEST_SUITE_P(Health, BossLevel2DashCount,
                         ::testing::Values(DashRow{"Full", {}, 2}, DashRow{"JustAbove100", {101}, 2},
                                           DashRow{"Exactly100", {100}, 3}, DashRow{"JustAbove75", {76}, 3},
                                           DashRow{"Exactly75", {75}, 4}, DashRow{"Exactly50", {50}, 4},
                                           DashRow{"Below50KeepsFour", {60, 49}, 4},
                                           DashRow{"JustAbove25KeepsFour", {60, 26}, 4}, DashRow{"Exactly25", {25}, 5},
                                           DashRow{"Low", {60, 3}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shows that the number of dashes is not fixed when the phase starts. At 90 health three dashes
// are due; the elite hit takes twice the attack damage, 2 × 8 = 16, which leaves 74, below the
// step at 75, so a fourth dash has to follow.
TEST(BossLevel2, HealthLostDuringTheDashPhaseLengthensIt) {
    Boss2Scene s;
    s.Load({0, 0, 8}, {0, 0, 0});
    GameControl::playerAttackDamage = 35.0f;  // 125 -> 90: three dashes planned
    s.Strike("Sword");
    s.world.Step(0.25);
    s.boss->phase = BossLevel2::Phase::Dash;
    // After the first impact, while the boss stands at the hero.
    ASSERT_TRUE(s.RunUntil([&] { return s.Plays("boss2dashimpact") == 1; }, 5.0));

    GameControl::playerAttackDamage = 8.0f;  // an elite hit: 90 -> 74 before the third dash
    s.Strike("EliteSword");
    // Checked before the clock moves on, so a missed hit is not mistaken for a wrong dash count.
    ASSERT_FLOAT_EQ(s.boss->health, 74.0f);
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->phase == BossLevel2::Phase::Spin; }, 30.0));
    EXPECT_EQ(s.Plays("boss2dash"), 4);
}

// ---- Dash push grows with the distance ------------------------------------------------

struct PushRow {
    float distance;
};
void PrintTo(const PushRow& row, std::ostream* os) { *os << row.distance << " units"; }

class BossLevel2DashPush : public ::testing::TestWithParam<PushRow> {};

// The speed of the push is proportional to the distance, 15 × 10 = 150 from ten units and 15 × 2 =
// 30 from two, so the boss needs about the same time from anywhere. That is why one fixed wait
// fits all rows below.
TEST_P(BossLevel2DashPush, DashPushesWithFifteenTimesTheDistanceAndLandsAtTheHero) {
    const float d = GetParam().distance;
    Boss2Scene s;
    // A short reach, so that no combo starts at 2 units before the dash phase.
    s.Load({0, 0, d}, {0, 0, 0}, R"(, "BossLevel2.attackRadius": 1.5)");
    s.boss->phase = BossLevel2::Phase::Dash;
    ASSERT_TRUE(s.RunUntil([&] { return s.Plays("boss2dash") == 1; }, 5.0));

    // Read in the frame in which the dash sound is first counted, before another step can slow the
    // body. The boss starts at +z and the hero stands at the origin, so a push toward him has a
    // negative z.
    const Vec3 v = s.rb->Velocity();
    EXPECT_NEAR(glm::length(v), 15.0f * d, 0.5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);  // facing the hero horizontally
    EXPECT_LT(v.z, 0.0f);           // toward him
    s.world.Step(0.8);
    // Uses the reach set at loading, 1.5, so the boss must end closer than even the nearest row's
    // start of 2 units.
    EXPECT_LT(s.Distance(), s.boss->attackRadius) << "the dash covers the distance to the hero";
}

// Test names may hold only letters, digits and underscores, so the distance is cut to a whole
// number: 10.0 becomes From10Units. Two rows with the same whole part would get the same name,
// which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Distances, BossLevel2DashPush,
                         ::testing::Values(PushRow{.distance = 10.0f}, PushRow{.distance = 2.0f},
                                           PushRow{.distance = 6.0f}),
                         [](const auto& info) {
                             return "From" + std::to_string(static_cast<int>(info.param.distance)) + "Units";
                         });

// ---- Combo timing ------------------------------------------------------------------------

TEST(BossLevel2, ComboStrikesThreeTimesWithLungesOnItsTimings) {
    Boss2Scene s;
    s.Load({0, 0, 2}, {0, 0, 0});
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->isAttacking; }, 1.0));
    // The zero point for the times below is the frame in which isAttacking is first seen, so the
    // wait before the first swing is part of what is measured.
    const double t0 = GameTime::time;
    const BossLevel2& b = *s.boss;
    VolumeWatch w{s.weapon, s.rb};
    ASSERT_TRUE(s.RunUntil(
        [&] {
            w.Sample();
            return !b.isAttacking;
        },
        10.0));

    // Each start builds on the one before. The second swing comes 0.5 s after the first ends, the
    // third 1.5 s after the second ends, and the combo is over nextAttackDuration after the third.
    // The durations are read from the boss, so tuning them does not break the test, while changing
    // the fixed pauses does.
    const double on1 = b.beforeAttackDuration;
    const double on2 = on1 + b.attackDuration1 + 0.5;
    const double on3 = on2 + b.attackDuration2 + 0.5 + 1.0;
    const double end = on3 + b.attackDuration3 + b.nextAttackDuration;
    // Has to be fatal, since the loop below indexes three intervals.
    ASSERT_EQ(w.intervals.size(), 3u);
    const double expected[3][2] = {
        {on1, on1 + b.attackDuration1}, {on2, on2 + b.attackDuration2}, {on3, on3 + b.attackDuration3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(w.intervals[i].on - t0, expected[i][0], kFrameSlack) << "hit " << i + 1;
        EXPECT_NEAR(w.intervals[i].off - t0, expected[i][1], kFrameSlack) << "hit " << i + 1;
    }
    EXPECT_NEAR(GameTime::time - t0, end, kFrameSlack);
    ASSERT_EQ(w.speedsAtOn.size(), 3u);
    // Speeds come from the frame in which the weapon came on, so the lunge must already be under
    // way by then: 20 for the first two swings and 30 for the last.
    EXPECT_NEAR(w.speedsAtOn[0], 20.0f, 0.5f);
    EXPECT_NEAR(w.speedsAtOn[1], 20.0f, 0.5f);
    EXPECT_NEAR(w.speedsAtOn[2], 30.0f, 0.5f);
    for (const char* clip : {"boss2swing1", "boss2swing2", "boss2swing3"}) EXPECT_EQ(s.Plays(clip), 1) << clip;
    // Only the sum is fixed: a combo speaks twice, and either clip may be used for either line.
    EXPECT_EQ(s.Plays("boss2voice1") + s.Plays("boss2voice2"), 2);
    EXPECT_EQ(b.phase, BossLevel2::Phase::Combo) << "one combo of two";
    EXPECT_LT(PlayerStatus::health, 100.0f) << "the real hero took the swings";
}

// Lets the fight run from its own start, with no phase set and no blow struck at the boss. Because
// health stays full, two dashes are expected, as in the Full row of the dash count test.
TEST(BossLevel2, FightCyclesTwoCombosThenDashesThenSpinAndBack) {
    Boss2Scene s;
    s.Load({0, 0, 6}, {0, 0, 0});
    // Seeded with the starting phase, so that only changes are added and back() is always valid.
    std::vector<BossLevel2::Phase> phases{s.boss->phase};
    // The value -1 can never be a sound count, so a phase that was never entered fails the checks
    // below.
    int swingsBeforeDash = -1, dashesBeforeSpin = -1;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            if (s.boss->phase != phases.back()) {
                phases.push_back(s.boss->phase);
                if (s.boss->phase == BossLevel2::Phase::Dash) swingsBeforeDash = s.Plays("boss2swing1");
                if (s.boss->phase == BossLevel2::Phase::Spin) dashesBeforeSpin = s.Plays("boss2dash");
            }
            // Waiting for the attack as well as the fourth phase lets the next combo begin, which
            // is why atkNum is expected to read 1 and not 0 at the end.
            return phases.size() == 4 && s.boss->isAttacking;
        },
        60.0));
    using Phase = BossLevel2::Phase;
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Combo, Phase::Dash, Phase::Spin, Phase::Combo}));
    EXPECT_EQ(swingsBeforeDash, 2);
    EXPECT_EQ(dashesBeforeSpin, 2);
    EXPECT_EQ(s.Plays("boss2spin"), 1);
    EXPECT_EQ(s.Plays("boss2cleave"), 1);
    EXPECT_EQ(s.boss->atkNum, 1) << "the count starts over after the cleave";
}

// ---- Spin, stun and cleave ---------------------------------------------------------------

TEST(BossLevel2, SpinFollowsTheHeroThenStunsThenCleaves) {
    Boss2Scene s;
    s.Load({0, 0, 3}, {0, 0, 0});
    s.boss->phase = BossLevel2::Phase::Spin;
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->isSpinning; }, 1.0));
    const double t0 = GameTime::time;
    const BossLevel2& b = *s.boss;
    VolumeWatch spin{s.spin}, cleave{s.cleave};
    std::vector<Interval> stunned;
    // The last two flags start true and are only ever cleared, so one bad frame anywhere in the
    // run is enough to fail them.
    bool wasStunned = false, movedWhileSpinning = true, heldWhileStunned = true;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            spin.Sample();
            cleave.Sample();
            const bool st = s.anim->GetBool("IsStunned");
            if (st && !wasStunned) stunned.push_back({GameTime::time});
            if (!st && wasStunned) stunned.back().off = GameTime::time;
            wasStunned = st;
            // Looks at the agent's permission to move, which must hold in each sampled frame while
            // the spin volume is on and be withdrawn in each frame of the stun.
            if (s.spin->IsActiveInScene() && !s.agent->canMove) movedWhileSpinning = false;
            if (st && s.agent->canMove) heldWhileStunned = false;
            return !b.isSpinning;
        },
        20.0));

    // The spin volume comes on 0.5 s after the cooldown, the stun starts in the moment the spin
    // ends, and the cleave follows one second after the stun. A change to one duration therefore
    // shifts everything after it.
    const double spinOn = b.spinAttackCooldown + 0.5;
    const double spinOff = spinOn + b.spinDuration;
    const double cleaveOn = spinOff + b.stunnedDuration + 1.0;
    // Exactly one interval of each kind must have been seen; this also makes the [0] accesses
    // below valid.
    ASSERT_EQ(spin.intervals.size(), 1u);
    ASSERT_EQ(stunned.size(), 1u);
    ASSERT_EQ(cleave.intervals.size(), 1u);
    EXPECT_NEAR(spin.intervals[0].on - t0, spinOn, kFrameSlack);
    EXPECT_NEAR(spin.intervals[0].off - t0, spinOff, kFrameSlack);
    EXPECT_NEAR(stunned[0].on - t0, spinOff, kFrameSlack);
    EXPECT_NEAR(stunned[0].off - t0, spinOff + b.stunnedDuration, kFrameSlack);
    EXPECT_NEAR(cleave.intervals[0].on - t0, cleaveOn, kFrameSlack);
    EXPECT_NEAR(cleave.intervals[0].off - t0, cleaveOn + b.cleaveDuration, kFrameSlack);
    EXPECT_TRUE(movedWhileSpinning);
    EXPECT_TRUE(heldWhileStunned);
    // The phase and the combo count must already be reset when isSpinning drops, as the run stops
    // in that frame.
    EXPECT_EQ(b.phase, BossLevel2::Phase::Combo);
    EXPECT_EQ(b.atkNum, 0);
    for (const char* fx : {"Boss/CleaveFX1", "Boss/CleaveFX2", "Boss/CleaveFX3", "Boss/CleaveFX4", "Boss/SpinFX"})
        EXPECT_GT(s.world.scene().Find(fx)->Get<ParticleEffect>()->EmittedCount(), 0u) << fx;
}

// ---- Damage intake -----------------------------------------------------------------------

struct HitRow {
    const char* volume;
    float damage;  // with playerAttackDamage 2
    // The second entry is null when a hit has just one sound; readers must test it before use.
    const char* hitSounds[2];
};
void PrintTo(const HitRow& row, std::ostream* os) { *os << row.volume; }

class BossLevel2Damage : public ::testing::TestWithParam<HitRow> {};

// For the elite row health goes 121, 121, 117: the second touch falls inside the window and costs
// nothing, the third lands after it. Blood and sound are not held back by the window, so two
// touches give six particles, three each, and two sounds.
TEST_P(BossLevel2Damage, HitTakesItsShareOnceInsideTheDamageWindowButAlwaysBleeds) {
    const HitRow& row = GetParam();
    Boss2Scene s;
    s.Load({0, 0, 12}, {0, 0, 0});
    auto hitSounds = [&] { return s.Plays(row.hitSounds[0]) + (row.hitSounds[1] ? s.Plays(row.hitSounds[1]) : 0); };

    s.Strike(row.volume);
    EXPECT_FLOAT_EQ(s.boss->health, 125.0f - row.damage);
    EXPECT_TRUE(s.boss->isDamaged);
    s.Strike(row.volume);  // about 0.07 s later: inside the window
    EXPECT_FLOAT_EQ(s.boss->health, 125.0f - row.damage);
    EXPECT_EQ(s.Blood(), 6u);
    EXPECT_EQ(hitSounds(), 2);

    s.world.Step(0.25);
    EXPECT_FALSE(s.boss->isDamaged);
    s.Strike(row.volume);
    EXPECT_FLOAT_EQ(s.boss->health, 125.0f - 2.0f * row.damage);
    EXPECT_FLOAT_EQ(s.world.scene().Find("Boss/HealthBar")->Get<Slider>()->Value(), s.boss->health);
}

INSTANTIATE_TEST_SUITE_P(Tags, BossLevel2Damage,
                         ::testing::Values(HitRow{"Sword", 2.0f, {"swordhit1", "swordhit2"}},
                                           HitRow{"EliteSword", 4.0f, {"swordhit1", "swordhit2"}},
                                           HitRow{"Magic", 3.0f, {"magichit", nullptr}}),
                         [](const auto& info) { return std::string(info.param.volume); });

// Only elite hits that land count toward the flinch. damagedNum goes to 1 with the first, ignores
// the touch inside the window, and returns to 0 with the second, when one of the two hurt voices
// plays. Health ends at 125 - 13 = 112.
TEST(BossLevel2, EverySecondLandedEliteHitFlinchesWithoutStoppingTheCombo) {
    Boss2Scene s;
    s.Load({0, 0, 2}, {0, 0, 0});
    ASSERT_TRUE(s.RunUntil([&] { return s.boss->isAttacking; }, 1.0));
    auto hurtVoices = [&] { return s.Plays("boss2hurt1") + s.Plays("boss2hurt2"); };

    // Basic and magic hits never flinch.
    s.Strike("Sword");
    s.world.Step(0.25);
    s.Strike("Magic");
    s.world.Step(0.25);
    EXPECT_EQ(hurtVoices(), 0);

    // Two elite touches inside one window: one counts.
    s.Strike("EliteSword");
    s.Strike("EliteSword");
    EXPECT_EQ(s.boss->damagedNum, 1);
    EXPECT_EQ(hurtVoices(), 0);
    s.world.Step(0.25);

    // The next one that lands is the second: the flinch.
    s.Strike("EliteSword");
    EXPECT_EQ(hurtVoices(), 1);
    EXPECT_EQ(s.AnimState(), "Damaged");
    EXPECT_EQ(s.boss->damagedNum, 0);
    EXPECT_FLOAT_EQ(s.boss->health, 125.0f - 2.0f - 3.0f - 4.0f - 4.0f);

    // The combo goes on to its third swing.
    EXPECT_TRUE(s.boss->isAttacking);
    ASSERT_TRUE(s.RunUntil([&] { return s.Plays("boss2swing3") == 1; }, 6.0));
}

// ---- Death -------------------------------------------------------------------------------

struct DeathRow {
    // Each row names the phase to start in and the volume to wait for. MidCleave starts in the
    // spin phase too, so its run passes through the whole spin and stun before the cleave volume
    // comes on.
    const char* name;
    Vec3 bossAt;
    BossLevel2::Phase phase;
    const char* liveVolume;  // the boss's volume that is on when the killing hit lands
};
void PrintTo(const DeathRow& row, std::ostream* os) { *os << row.name; }

class BossLevel2Death : public ::testing::TestWithParam<DeathRow> {};

TEST_P(BossLevel2Death, DeathStopsEveryRoutineSwitchesVolumesOffAndCountsOnce) {
    const DeathRow& row = GetParam();
    Boss2Scene s;
    s.Load(row.bossAt, {0, 0, 0});
    s.boss->phase = row.phase;
    SceneObject* live = s.world.scene().Find(std::string("Boss/") + row.liveVolume);
    ASSERT_TRUE(s.RunUntil([&] { return live->IsActiveInScene(); }, 10.0));

    // More than the full 125 health, so the one basic hit kills while the row's volume is still
    // on.
    GameControl::playerAttackDamage = 200.0f;
    s.Strike("Sword");
    for (int i = 0; i < 4; ++i) {  // hits on the fallen boss
        s.world.Step(0.25);
        // Elite and magic hits take turns, each 0.25 s after the last, so the damage window cannot
        // be what keeps the kill count at 1.
        s.Strike(i % 2 ? "Magic" : "EliteSword");
    }
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(s.boss->isDead);
    EXPECT_TRUE(s.anim->GetBool("IsDying"));
    EXPECT_FALSE(s.boss->isAttacking);
    EXPECT_FALSE(s.agent->IsEnabled());
    EXPECT_FALSE(s.agent->canMove);
    EXPECT_FALSE(s.coll->IsEnabled());
    for (SceneObject* v : {s.weapon, s.spin, s.cleave}) EXPECT_FALSE(v->IsActiveInScene()) << v->name;

    // Nothing resumes: no more swings, dashes, spins or cleaves, and the boss stays.
    s.Sounds().Clear();
    const BossLevel2::Phase phaseAtDeath = s.boss->phase;
    bool anyOn = false;
    // The condition never holds, so this always runs the full 12 s and its result is of no use;
    // the lambda is there to look at the three volumes in each frame.
    s.RunUntil(
        [&] {
            anyOn = anyOn || s.weapon->IsActiveInScene() || s.spin->IsActiveInScene() || s.cleave->IsActiveInScene();
            return false;
        },
        12.0);
    EXPECT_FALSE(anyOn);
    for (const char* clip :
         {"boss2swing1", "boss2swing2", "boss2swing3", "boss2dash", "boss2dashimpact", "boss2spin", "boss2cleave"})
        EXPECT_EQ(s.Plays(clip), 0) << clip;
    EXPECT_EQ(s.boss->phase, phaseAtDeath);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(s.object->IsActiveInScene());
}

INSTANTIATE_TEST_SUITE_P(Moments, BossLevel2Death,
                         ::testing::Values(DeathRow{"MidCombo", {0, 0, 2}, BossLevel2::Phase::Combo, "Weapon"},
                                           DeathRow{"MidDashImpact", {0, 0, 6}, BossLevel2::Phase::Dash, "Weapon"},
                                           DeathRow{"MidSpin", {0, 0, 3}, BossLevel2::Phase::Spin, "SpinAttack"},
                                           DeathRow{"MidCleave", {0, 0, 3}, BossLevel2::Phase::Spin, "CleaveAttack"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Roll-through ------------------------------------------------------------------------

TEST(BossLevel2, HeroRollingCloseSwitchesTheBodyOffForHalfASecondOnce) {
    Boss2Scene s;
    // Facing away from the boss, so the roll does not run into it; a short reach keeps it still.
    s.Load({0, 0, 2.5f}, {0, 0, 0}, R"(, "BossLevel2.attackRadius": 0.5, "BossLevel2.aggroDist": 0)");
    s.hero->LookAt({0, 0, -5});
    s.world.Step(2.1);  // the roll's cooldown at start
    // The key is down for a single frame, which is enough to start one roll.
    Input::PressKey(Key::S);
    s.world.Frame();
    Input::ReleaseKey(Key::S);
    ASSERT_TRUE(PlayerController::isRolling);
    // The boss must react within 0.1 s. The half second is measured from the first frame in which
    // the collider is seen off.
    ASSERT_TRUE(s.RunUntil([&] { return !s.coll->IsEnabled(); }, 0.1));
    const double off = GameTime::time;
    EXPECT_TRUE(s.boss->isColliderOnOff);
    ASSERT_TRUE(s.RunUntil([&] { return s.coll->IsEnabled(); }, 1.0));
    EXPECT_NEAR(GameTime::time - off, 0.5, kFrameSlack) << "the body is off for half a second";
    EXPECT_FALSE(s.boss->isColliderOnOff);
}

// ---- The arena ---------------------------------------------------------------------------

TEST(BossLevel2, ArenaRunsWithTheBossFightingTheHero) {
    // Boss2Scene is not used here, so the types the scene refers to are registered by hand before
    // it is loaded.
    RegisterBoss2Types();
    TestWorld world;
    world.LoadScene("boss2");
    SceneObject* bossObject = world.scene().Find("BossLevel2");
    // Fatal, because the object is dereferenced below.
    ASSERT_NE(bossObject, nullptr);
    ASSERT_NE(world.scene().Find("Vezevad"), nullptr);
    ASSERT_NE(world.scene().Find("Camera"), nullptr);
    ASSERT_NE(world.scene().Find("Controls"), nullptr);
    const BossLevel2* boss = bossObject->Get<BossLevel2>();
    // One frame runs before the starting values are read; 15 s without any input then leave the
    // boss time to notice the hero, begin a combo and hurt him.
    world.Frame();
    EXPECT_FLOAT_EQ(boss->health, 125.0f);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 2.0f);
    EXPECT_FLOAT_EQ(bossObject->FindChild("HealthBar")->Get<Slider>()->maxValue, 125.0f);
    world.Step(15.0);
    EXPECT_TRUE(boss->isPlayerOnSight);
    EXPECT_GE(boss->atkNum, 1);
    EXPECT_LT(PlayerStatus::health, 100.0f);
}

}  // namespace
}  // namespace velmora::test
