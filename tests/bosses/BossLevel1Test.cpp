/*
 * Fights the boss of the level 4 arena headless and checks its volleys, swings, hit handling,
 * death and reaction to a rolling hero. Each test loads its own Boss1Scene, sets the shared
 * GameControl::playerAttackDamage, touches the boss with parked attack volumes and brings the hero
 * into sight when the fight should start. Health therefore can be set before the first volley
 * begins. The tests then advance frame by frame until a state flag changes, and compare the
 * explosions, sounds and timings gathered on the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "bosses/Boss1Scene.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/input/Input.h"

namespace velmora::test {
namespace {

// Seconds of one volley's lead-in and of each explosion's wait, as the arena's boss has them.
constexpr double kSpell2Cooldown = 1.0;
constexpr double kSpell1Cooldown = 1.0;
// Two and a half sixtieths of a second, about 0.042 s, because a change of state is only noticed
// when a frame has ended.
constexpr double kFrameSlack = 2.5 / 60.0;

// Runs the boss's first volley to its end; true when it began and ended in time.
bool RunVolley(Boss1Scene& s) {
    // The order matters: isSpelling is also false before the volley starts, so waiting for the end
    // alone would succeed at once. The longest volley takes about 7 s, well inside the 12 s limit.
    return s.RunUntil([&] { return s.chief->isSpelling; }, 1.0) &&
           s.RunUntil([&] { return !s.chief->isSpelling; }, 12.0);
}

struct VolleyRow {
    float hitDamage;  // one basic hit of this much brings 100 health to the row's health
    float health;
    int explosions;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's health in
// failure messages instead of its raw bytes.
void PrintTo(const VolleyRow& row, std::ostream* os) { *os << "health " << row.health; }

class BossLevel1Volley : public ::testing::TestWithParam<VolleyRow> {};

TEST_P(BossLevel1Volley, LengthFollowsHealthAtTheTimeOfEachExplosion) {
    const VolleyRow row = GetParam();
    Boss1Scene s;
    s.Load();
    // Set after Load, whose start-up frame sets the level's own hit damage.
    GameControl::playerAttackDamage = row.hitDamage;
    // The hit lands while the hero is still out of sight, so the boss already has the row's health
    // when its volley begins. Parking the volume ends the overlap, and a later touch can count as
    // a new one.
    s.HitWith("Sword");
    s.Park("Sword");
    EXPECT_FLOAT_EQ(s.chief->health, row.health);
    EXPECT_FLOAT_EQ(s.HealthBar(), row.health);

    s.BringHero();
    ASSERT_TRUE(RunVolley(s));
    EXPECT_EQ(s.explosions, row.explosions);
    EXPECT_EQ(s.Voices(), row.explosions);
    EXPECT_EQ(s.chief->phase, BossLevel1::Phase::Melee);
}

// The rows sit on both sides of each threshold, and a threshold belongs to the lower band: 76
// health gives 3 explosions and 75 gives 4, 51 gives 4 and 50 gives 5, 26 gives 5 and 25 gives 6.
INSTANTIATE_TEST_SUITE_P(BossLevel1HealthThresholds, BossLevel1Volley,
                         ::testing::Values(VolleyRow{0.0f, 100.0f, 3},  // the scene's count above 75
                                           VolleyRow{24.0f, 76.0f, 3}, VolleyRow{25.0f, 75.0f, 4},
                                           VolleyRow{49.0f, 51.0f, 4}, VolleyRow{50.0f, 50.0f, 5},
                                           VolleyRow{74.0f, 26.0f, 5}, VolleyRow{75.0f, 25.0f, 6},
                                           VolleyRow{90.0f, 10.0f, 6}),
                         [](const auto& info) { return "Health" + std::to_string(int(info.param.health)); });

TEST(BossLevel1, AHitDuringAVolleyThatCrossesAThresholdLengthensIt) {
    Boss1Scene s;
    s.Load();
    // One basic hit takes 100 to 52, in the band of four explosions and just above the threshold
    // at 50.
    GameControl::playerAttackDamage = 48.0f;
    s.HitWith("Sword");
    s.Park("Sword");
    s.BringHero();
    // Waits for the first explosion so that the next hit lands in a volley already under way.
    ASSERT_TRUE(s.RunUntil([&] { return s.explosions == 1; }, kSpell2Cooldown + 0.5));
    GameControl::playerAttackDamage = 2.0f;  // 52 -> 50: five explosions instead of four
    s.HitWith("Sword");
    s.Park("Sword");
    ASSERT_TRUE(s.RunUntil([&] { return !s.chief->isSpelling; }, 10.0));
    EXPECT_EQ(s.explosions, 5);
}

TEST(BossLevel1, TheFightCyclesVolleyTwoSwingsVolley) {
    Boss1Scene s;
    s.Load();
    s.BringHero(8.0f);
    ASSERT_TRUE(RunVolley(s));
    const int volley = s.explosions;
    // The boss walks to the hero on the navigation mesh and swings twice.
    int swings = 0;
    bool wasOn = false;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            // Counts changes from off to on, so a weapon that stays on over several frames is one
            // swing.
            if (s.weapon->IsActiveSelf() && !wasOn) ++swings;
            wasOn = s.weapon->IsActiveSelf();
            return s.chief->isSpelling;
        },
        20.0));
    // The wait ended when isSpelling came on again, so these are the swings between two volleys.
    EXPECT_EQ(swings, 2);
    EXPECT_LT(glm::distance(s.boss->Position(), s.hero->Position()), s.chief->attackRadius + 0.5f);
    // The next volley's first explosion comes after its lead-in.
    EXPECT_EQ(s.explosions, volley);
    EXPECT_TRUE(s.RunUntil([&] { return s.explosions == volley + 1; }, kSpell2Cooldown + kFrameSlack));
    EXPECT_LT(PlayerStatus::health, 100.0f);
}

struct HitRow {
    const char* volume;
    float healthAfterTwo;  // two hits outside the damage window with an attack damage of 10
    int flinches;
};
void PrintTo(const HitRow& row, std::ostream* os) { *os << row.volume; }

class BossLevel1Hits : public ::testing::TestWithParam<HitRow> {};

// With an attack damage of 10, two basic hits take 20, two magic hits 30 (1.5 times) and two elite
// hits 40 (double).
TEST_P(BossLevel1Hits, EachTagTakesItsShareAndOnlyEverySecondEliteHitFlinches) {
    const HitRow row = GetParam();
    Boss1Scene s;
    s.Load();
    GameControl::playerAttackDamage = 10.0f;
    for (int i = 0; i < 2; ++i) {
        s.HitWith(row.volume);
        s.Park(row.volume);
        s.Run(0.3);  // past the damage window
    }
    EXPECT_FLOAT_EQ(s.chief->health, row.healthAfterTwo);
    EXPECT_EQ(s.Flinches(), row.flinches);
    // Three blood effects for each touch, whichever volume made it.
    EXPECT_EQ(s.Blood(), 6u);
}

INSTANTIATE_TEST_SUITE_P(BossLevel1Tags, BossLevel1Hits,
                         ::testing::Values(HitRow{"Sword", 80.0f, 0}, HitRow{"Magic", 70.0f, 0},
                                           HitRow{"EliteSword", 60.0f, 1}),
                         [](const auto& info) { return std::string(info.param.volume); });

TEST(BossLevel1, AnEliteHitInsideTheDamageWindowCountsForNothingButItsEffects) {
    Boss1Scene s;
    s.Load();
    GameControl::playerAttackDamage = 10.0f;
    s.HitWith("EliteSword");
    const double first = GameTime::time;
    s.Park("EliteSword");
    // The tiny margin keeps rounding in the summed frame times from costing an extra frame.
    ASSERT_TRUE(s.RunUntil([&] { return GameTime::time >= first + 0.1 - 1e-6; }, 0.2));
    s.HitWith("EliteSword");  // 0.1 s after the first: inside the window
    s.Park("EliteSword");
    // Only the first hit's doubled damage of 20 is taken, though blood and sword sounds came for
    // both touches.
    EXPECT_FLOAT_EQ(s.chief->health, 80.0f);
    EXPECT_EQ(s.Flinches(), 0);
    EXPECT_EQ(s.Blood(), 6u);
    EXPECT_EQ(s.Sounds().PlayCount("swordhit1") + s.Sounds().PlayCount("swordhit2"), 2);

    s.Run(0.3);
    s.HitWith("EliteSword");  // the second elite hit that lands
    s.Park("EliteSword");
    EXPECT_FLOAT_EQ(s.chief->health, 60.0f);
    // The ignored touch did not advance the count towards a flinch; otherwise this third touch
    // would be an odd one and cause none.
    EXPECT_EQ(s.Flinches(), 1);
    EXPECT_EQ(std::string(s.anim->CurrentState().name), "Damaged");
}

TEST(BossLevel1, AFlinchInterruptsNoVolley) {
    Boss1Scene s;
    s.Load();
    // Two elite hits at this damage take 4 health, leaving 96. That stays above 75, so the
    // volley's length of three can't change for any reason other than the flinch.
    GameControl::playerAttackDamage = 1.0f;
    s.BringHero();
    ASSERT_TRUE(s.RunUntil([&] { return s.explosions == 1; }, kSpell2Cooldown + 0.5));
    for (int i = 0; i < 2; ++i) {
        s.HitWith("EliteSword");
        s.Park("EliteSword");
        s.Run(0.3);
    }
    // Makes sure a flinch really happened before the volley's length is judged.
    ASSERT_EQ(s.Flinches(), 1);
    ASSERT_TRUE(s.RunUntil([&] { return !s.chief->isSpelling; }, 5.0));
    EXPECT_EQ(s.explosions, 3);
}

TEST(BossLevel1, DeathRaisesTheKillCountOnceHoweverManyHitsArriveTogether) {
    Boss1Scene s;
    s.Load();
    s.BringHero();
    s.Run(0.5);
    GameControl::playerAttackDamage = 100.0f;
    // Three volumes begin to overlap in the same physics step: each is a lethal touch.
    for (const char* volume : {"Sword", "EliteSword", "Magic"})
        s.world.scene().Find(volume)->SetPosition(s.boss->Position() + Vec3(0.0f, 1.1f, 0.0f));
    s.Run(0.1);
    EXPECT_TRUE(s.chief->isDead);
    // All three touches show their effects, three each, although only one of them may count as the
    // kill.
    EXPECT_EQ(s.Blood(), 9u);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    for (const char* volume : {"Sword", "EliteSword", "Magic"}) s.Park(volume);
    // Later swings find no body to hit.
    for (const char* volume : {"Sword", "EliteSword"}) {
        s.HitWith(volume);
        s.Park(volume);
    }
    // Leaves time for a late second kill count or further blood to show up.
    s.Run(3.0);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_EQ(s.Blood(), 9u);
    // It stays where it fell.
    EXPECT_TRUE(s.boss->IsActiveInScene());
    EXPECT_TRUE(s.anim->GetBool("IsDying"));
    EXPECT_EQ(std::string(s.anim->CurrentState().name), "Dying");
    EXPECT_FLOAT_EQ(s.HealthBar(), 0.0f);
}

struct DeathRow {
    const char* name;
    bool midSwing;  // killed while the weapon is on; otherwise while a volley runs
};
void PrintTo(const DeathRow& row, std::ostream* os) { *os << row.name; }

class BossLevel1Death : public ::testing::TestWithParam<DeathRow> {};

TEST_P(BossLevel1Death, StopsEveryRoutineAndSwitchesWeaponAndCastingOff) {
    const DeathRow row = GetParam();
    Boss1Scene s;
    s.Load();
    // The first volley comes before any swing, so the mid-swing row starts the hero close and sits
    // through that volley first.
    s.BringHero(row.midSwing ? 2.0f : 6.0f);
    if (row.midSwing) {
        ASSERT_TRUE(RunVolley(s));
        ASSERT_TRUE(s.RunUntil([&] { return s.weapon->IsActiveSelf(); }, 10.0));
    } else {
        // At full health the volley has three explosions, so one explosion with the aura still on
        // is the middle of it.
        ASSERT_TRUE(s.RunUntil([&] { return s.aura->IsActiveSelf() && s.explosions == 1; }, 3.0));
    }
    GameControl::playerAttackDamage = 100.0f;
    s.HitWith("Sword");
    s.Park("Sword");
    ASSERT_TRUE(s.chief->isDead);

    // Snapshots taken after the death; anything a surviving routine did later would move these
    // numbers.
    const int explosions = s.explosions;
    const int voices = s.Voices();
    const Vec3 fell = s.boss->Position();
    bool weaponCame = false, auraCame = false;
    // Looks at every frame, since a weapon or aura that came on briefly could be off again by the
    // end. Eight seconds is longer than a whole volley at full health, about 4 s.
    for (int n = s.world.Frames(8.0); n > 0; --n) {
        s.Frame();
        weaponCame |= s.weapon->IsActiveSelf();
        auraCame |= s.aura->IsActiveSelf();
    }
    EXPECT_FALSE(weaponCame);
    EXPECT_FALSE(auraCame);
    EXPECT_EQ(s.explosions, explosions);
    EXPECT_EQ(s.Voices(), voices);
    // The one play belongs to the volley begun before the death, in both rows.
    EXPECT_EQ(s.Sounds().PlayCount("bossmagic"), 1);
    EXPECT_FALSE(s.agent->IsEnabled());
    EXPECT_FALSE(s.coll->IsEnabled());
    EXPECT_LT(glm::distance(s.boss->Position(), fell), 1e-3f);
    EXPECT_EQ(GameControl::levelKillCount, 1);
}

INSTANTIATE_TEST_SUITE_P(BossLevel1Moments, BossLevel1Death,
                         ::testing::Values(DeathRow{"MidSwing", true}, DeathRow{"MidVolley", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PoolRow {
    const char* name;
    int amountToPool;
    // Explosions fall due every second. With a single copy busy for 1.5 s, the first takes it, the
    // second finds none and the third gets it back, so the first, third and fifth appear: 3 of 6.
    int explosions;  // of a six-explosion volley, with explosions that last 1.5 s
};
void PrintTo(const PoolRow& row, std::ostream* os) { *os << row.name; }

class BossLevel1Pool : public ::testing::TestWithParam<PoolRow> {};

TEST_P(BossLevel1Pool, AnExhaustedPoolSkipsExplosionsButKeepsTheVolleyTiming) {
    const PoolRow row = GetParam();
    Boss1Scene s;
    s.Load(R"({"ObjectPoolExplosion.amountToPool": )" + std::to_string(row.amountToPool) + "}");
    // One hit leaves 20 health, in the lowest band, which gives the longest volley of six.
    GameControl::playerAttackDamage = 80.0f;
    s.HitWith("Sword");
    s.Park("Sword");
    ASSERT_EQ(s.chief->numSpell, 6);
    s.BringHero();
    ASSERT_TRUE(s.RunUntil([&] { return s.chief->isSpelling; }, 1.0));
    const double began = GameTime::time;
    ASSERT_TRUE(s.RunUntil([&] { return !s.chief->isSpelling; }, 12.0));
    // 1 s of lead-in plus six waits of 1 s makes 7 s, whatever the pool could hand out.
    EXPECT_NEAR(GameTime::time - began, kSpell2Cooldown + 6 * kSpell1Cooldown, kFrameSlack);
    EXPECT_EQ(s.explosions, row.explosions);
    // The voice line plays for each of the six turns, even when no explosion appears.
    EXPECT_EQ(s.Voices(), 6);
    EXPECT_FALSE(s.aura->IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(BossLevel1PoolSizes, BossLevel1Pool,
                         ::testing::Values(PoolRow{"Ample", 8, 6}, PoolRow{"OneCopy", 1, 3}, PoolRow{"Empty", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RollRow {
    const char* name;
    // The hero rolls away from the boss, so a start at 4 units never comes within 3.
    float heroDistance;  // in front of the boss, when the roll begins
    bool switchesOff;
};
void PrintTo(const RollRow& row, std::ostream* os) { *os << row.name; }

class BossLevel1Roll : public ::testing::TestWithParam<RollRow> {};

TEST_P(BossLevel1Roll, HeroRollingWithinThreeUnitsSwitchesTheBodyOffForHalfASecond) {
    const RollRow row = GetParam();
    Boss1Scene s;
    s.Load();
    // A boss that never sees the hero stands still; the hero faces away from it, so the roll
    // does not run into it.
    s.chief->aggroDist = 0.0f;
    s.BringHero(row.heroDistance);
    s.hero->LookAt(s.hero->Position() - Vec3(0.0f, 0.0f, 5.0f));
    s.Run(2.1);  // the roll's cooldown at start
    ASSERT_TRUE(s.coll->IsEnabled());
    // Held for exactly one frame, then released so that it can't ask for another roll.
    Input::PressKey(Key::S);
    s.Frame();
    Input::ReleaseKey(Key::S);
    ASSERT_TRUE(PlayerController::isRolling);

    if (!row.switchesOff) {
        bool stayedOn = true;
        ASSERT_TRUE(s.RunUntil(
            [&] {
                // Sampled throughout the roll, because a brief switch-off would be missed by a
                // check at its end.
                stayedOn &= s.coll->IsEnabled();
                return !PlayerController::isRolling;
            },
            3.0));
        EXPECT_TRUE(stayedOn);
        EXPECT_FALSE(s.chief->isColliderOnOff);
        return;
    }
    ASSERT_TRUE(s.RunUntil([&] { return !s.coll->IsEnabled(); }, 0.1));
    // Taken when the body is first seen off, so the half second is measured from the switch and
    // not from the key press.
    const double off = GameTime::time;
    EXPECT_TRUE(s.chief->isColliderOnOff);
    ASSERT_TRUE(s.RunUntil([&] { return s.coll->IsEnabled(); }, 1.0));
    EXPECT_NEAR(GameTime::time - off, 0.5, kFrameSlack) << "the body is off for half a second";
    EXPECT_FALSE(s.chief->isColliderOnOff);
}

INSTANTIATE_TEST_SUITE_P(BossLevel1Distances, BossLevel1Roll,
                         ::testing::Values(RollRow{"Within", 2.5f, true}, RollRow{"Beyond", 4.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
