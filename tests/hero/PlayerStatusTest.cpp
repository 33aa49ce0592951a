// The hero's health: the damage table driven through real overlaps of tagged trigger volumes,
// the hit cooldown, continuous damage over physics steps, the protection and the death sequence.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hero/HeroScene.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"

namespace velmora {
namespace {

// Drives the hero's health through physics: each test loads the hero with parked trigger volumes,
// moves one or more onto him, runs steps and reads what changed. The load comes first, since it
// creates the volumes, and a stance or a starting health is set only after it. Health and the dead
// flag are statics that outlive a scene, so expected losses count from the 100 a fresh load gives.
// Steps last 1/50 s, which turns damage per second into damage per report, while discrete hits are
// held apart by a 0.5 s cooldown.
class PlayerDamage : public test::HeroScene {
protected:
    // The hero with one parked volume per tag of the table, and one the table does not know.
    void LoadWithVolumes() {
        // Each volume gets its tag as its name too, so one string picks both the object to move
        // and the rule expected of it. Obstacle stays out of kTags because the table has no entry
        // for it.
        std::string volumes;
        for (const char* tag : kTags) volumes += Volume(tag, tag);
        volumes += Volume("Obstacle", "Obstacle");
        LoadHero("", volumes);
    }
    // Moves the volume onto the hero for one physics step (the overlap begins and reports once),
    // then away again (it ends).
    void Touch(const char* tag) {
        MoveOnto(tag);
        RunSteps(1);
        MoveAway(tag);
        // Physics notices the move only when it steps; without this one the next Touch would
        // continue the old overlap. It also makes a touch two steps long, 0.04 s, which counts
        // when another volume is in place.
        RunSteps(1);
    }
    std::uint64_t Blood() { return world.scene().Find("Hero/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    float Bar() { return world.scene().Find("Hero/HealthBar")->Get<Slider>()->Value(); }

    static constexpr const char* kTags[] = {"EnemyBasicAttack",
                                            "EnemyEliteAttack",
                                            "EnemyExplosionAttack",
                                            "FloorTrap",
                                            "EnemyFireGroundAttack",
                                            "EnemySoulAttack",
                                            "Poison"};
};

TEST_F(PlayerDamage, EachTagHurtsByTheTableUnblockedBlockedAndRolling) {
    // The order matters: a stance is cast to int to index `stances` below, so a new one takes the
    // same place in both.
    enum class Stance { Standing, Blocking, Rolling, Protected };
    struct Row {
        const char* tag;
        Stance stance;
        // The loss from a single report. Continuous tags therefore carry a rate per second times
        // the 0.02 s step: Poison while standing is 5 * 0.02 = 0.1.
        float damage;
        const char* sound;  // nullptr: silent
        bool blood;
        bool cooldown;
    } rows[] = {
        {"EnemyBasicAttack", Stance::Standing, 7.5f, "playerhit", true, true},
        {"EnemyBasicAttack", Stance::Blocking, 2.0f, "block", true, true},
        {"EnemyBasicAttack", Stance::Rolling, 0.0f, nullptr, false, false},
        {"EnemyEliteAttack", Stance::Standing, 15.0f, "playerhit", true, true},
        {"EnemyEliteAttack", Stance::Blocking, 5.0f, "block", true, true},
        {"EnemyEliteAttack", Stance::Rolling, 0.0f, nullptr, false, false},
        {"EnemyExplosionAttack", Stance::Standing, 10.0f, "playerhit", true, true},
        {"EnemyExplosionAttack", Stance::Blocking, 5.0f, "block", true, true},
        {"EnemyExplosionAttack", Stance::Rolling, 10.0f, "playerhit", true, true},
        {"FloorTrap", Stance::Standing, 10.0f, "playerhit", true, true},
        {"FloorTrap", Stance::Blocking, 5.0f, "block", true, true},
        {"FloorTrap", Stance::Rolling, 10.0f, "playerhit", true, true},
        {"EnemyFireGroundAttack", Stance::Standing, 10.0f, "playerhit", false, true},
        {"EnemyFireGroundAttack", Stance::Blocking, 5.0f, "block", false, true},
        {"EnemyFireGroundAttack", Stance::Rolling, 10.0f, "playerhit", false, true},
        {"EnemySoulAttack", Stance::Standing, 10.0f * 0.02f, nullptr, false, false},
        {"EnemySoulAttack", Stance::Blocking, 5.0f * 0.02f, nullptr, false, false},
        {"Poison", Stance::Standing, 5.0f * 0.02f, nullptr, false, false},
        {"Poison", Stance::Blocking, 2.5f * 0.02f, nullptr, false, false},
        {"Obstacle", Stance::Standing, 0.0f, nullptr, false, false},
        {"EnemyBasicAttack", Stance::Protected, 0.0f, nullptr, false, false},
        {"EnemyEliteAttack", Stance::Protected, 0.0f, nullptr, false, false},
        {"EnemyExplosionAttack", Stance::Protected, 0.0f, nullptr, false, false},
        {"FloorTrap", Stance::Protected, 0.0f, nullptr, false, false},
        {"EnemyFireGroundAttack", Stance::Protected, 0.0f, nullptr, false, false},
        {"EnemySoulAttack", Stance::Protected, 0.0f, nullptr, false, false},
        {"Poison", Stance::Protected, 0.0f, nullptr, false, false},
    };
    const char* stances[] = {"standing", "blocking", "rolling", "protected"};
    for (const Row& row : rows) {
        LoadWithVolumes();
        if (row.stance == Stance::Blocking) ControlButton("BlockButton").Press();
        if (row.stance == Stance::Rolling) ControlButton("RollButton").Click();
        if (row.stance == Stance::Protected) status->ProtectionSpell();
        audio->Clear();
        const std::string what = std::string(row.tag) + ", " + stances[static_cast<int>(row.stance)];
        // One physics step of overlap: one report.
        MoveOnto(row.tag);
        RunSteps(1);
        EXPECT_NEAR(100.0f - PlayerStatus::health, row.damage, 1e-4f) << what;
        EXPECT_NEAR(Bar(), PlayerStatus::health, 1e-4f) << what;
        EXPECT_EQ(Blood(), row.blood ? 3u : 0u) << what;
        EXPECT_EQ(status->isGettingHit, row.cooldown) << what;
        const int hits = Plays("playerhit"), blocks = Plays("block");
        EXPECT_EQ(hits, row.sound && std::string(row.sound) == "playerhit" ? 1 : 0) << what;
        EXPECT_EQ(blocks, row.sound && std::string(row.sound) == "block" ? 1 : 0) << what;
        EXPECT_FALSE(PlayerStatus::isDead) << what;
    }
}

// A blocked hit starts the cooldown just as a full one does. The first touch costs 2, from 100 to
// 98; the next two fall within 0.5 s, a touch being only 0.04 s long, and cost nothing. After the
// wait, with the block released, a basic hit costs its full 7.5, from 98 to 90.5.
TEST_F(PlayerDamage, TheHitCooldownIgnoresASecondHitUntilItEnds) {
    LoadWithVolumes();
    ControlButton("BlockButton").Press();
    Touch("EnemyBasicAttack");
    EXPECT_FLOAT_EQ(PlayerStatus::health, 98.0f) << "blocked";
    EXPECT_EQ(Plays("block"), 1);
    Touch("EnemyBasicAttack");
    EXPECT_FLOAT_EQ(PlayerStatus::health, 98.0f) << "during the 0.5 s cooldown";
    Touch("EnemyEliteAttack");
    EXPECT_FLOAT_EQ(PlayerStatus::health, 98.0f) << "any discrete hit";
    world.Step(0.5);
    EXPECT_FALSE(status->isGettingHit);
    ControlButton("BlockButton").Release();
    Touch("EnemyBasicAttack");
    EXPECT_FLOAT_EQ(PlayerStatus::health, 90.5f);
    EXPECT_EQ(Plays("playerhit"), 1);
}

// The loss is reports times damage per report. Poison reports 100 times in 2 s at 0.1 each, giving
// 10; EnemySoulAttack reports 50 times in 1 s at 0.2 each, also 10; blocking halves both. Counting
// the capsule and the trigger volume separately would double each figure.
TEST_F(PlayerDamage, ContinuousDamageFollowsThePhysicsStepsWithoutCooldown) {
    struct Row {
        const char* tag;
        bool blocking;
        double seconds;
        float damage;
    } rows[] = {
        {"Poison", false, 2.0, 10.0f},
        {"Poison", true, 2.0, 5.0f},
        {"EnemySoulAttack", false, 1.0, 10.0f},
        {"EnemySoulAttack", true, 1.0, 5.0f},
    };
    for (const Row& row : rows) {
        LoadWithVolumes();
        if (row.blocking) ControlButton("BlockButton").Press();
        // The volume holds the hero's solid capsule and his trigger volume alike; each pair
        // reports, and the source still counts once per step.
        MoveOnto(row.tag);
        RunSteps(static_cast<int>(row.seconds * 50.0 + 0.5));  // steps of 1/50 s
        MoveAway(row.tag);
        // Steps after the volume has left must add nothing: even one stray report, 0.05 at the
        // least, would exceed the tolerance of 0.002 below.
        RunSteps(2);
        EXPECT_NEAR(100.0f - PlayerStatus::health, row.damage, 2e-3f) << row.tag << (row.blocking ? ", blocking" : "");
        EXPECT_FALSE(status->isGettingHit) << row.tag;
        EXPECT_EQ(Plays("playerhit") + Plays("block"), 0) << row.tag << ": silent";
    }
}

// Continuous damage neither starts the hit cooldown nor is stopped by it, so the two kinds add up:
// 2.7 from the poison and 7.5 from the blow leave about 89.8.
TEST_F(PlayerDamage, AHitDuringPoisonStillCounts) {
    LoadWithVolumes();
    MoveOnto("Poison");
    RunSteps(25);
    Touch("EnemyBasicAttack");
    MoveAway("Poison");
    RunSteps(1);
    // 27 poison reports (the touch takes two steps) and one basic hit.
    EXPECT_NEAR(100.0f - PlayerStatus::health, 7.5f + 27 * 0.1f, 2e-3f);
    EXPECT_EQ(Plays("playerhit"), 1);
}

// The volume stays in place while the hits repeat, so they come from the lasting overlap and not
// from a new one. Checks at 0.45, 0.55 and 1.05 s after the first step read 90, 80 and 70, one hit
// for each 0.5 s that has run out.
TEST_F(PlayerDamage, FireGroundHitsAtOnceThenAgainEachTimeTheCooldownEnds) {
    LoadWithVolumes();
    MoveOnto("EnemyFireGroundAttack");
    RunSteps(1);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 90.0f);
    world.Step(0.45);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 90.0f) << "within the cooldown";
    world.Step(0.1);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 80.0f) << "the cooldown ended while standing in it";
    world.Step(0.5);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 70.0f);
    MoveAway("EnemyFireGroundAttack");
    world.Step(1.0);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 70.0f);
    EXPECT_EQ(Blood(), 0u);
}

TEST_F(PlayerDamage, AnEnemyWeaponTouchingOnlyTheHerosOwnAttackVolumeDoesNotHurtHim) {
    LoadWithVolumes();
    ControlButton("AttackButton").Click();  // bare hands: volume 1 on, no push
    // Proves the swing's volume is up; without it the weapon would touch nothing and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(world.scene().Find("Hero/Slash1")->IsActiveSelf());
    // In front of him, inside the swing's reach and clear of his own colliders.
    world.scene().Find("EnemyBasicAttack")->SetPosition({0.0f, 0.0f, 2.4f});
    RunSteps(5);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 100.0f);
    EXPECT_FALSE(status->isGettingHit);
}

// Death comes at zero as well as below it. FloorTrap takes 10, so 10 ends at 0 and dies, 10.5 ends
// at 0.5 and lives, and 3 ends at -7 and dies with the negative value kept.
TEST_F(PlayerDamage, HealthExactlyZeroIsDeath) {
    struct Row {
        float before;
        bool dies;
    } rows[] = {{10.0f, true}, {10.5f, false}, {3.0f, true}};
    for (const Row& row : rows) {
        LoadWithVolumes();
        PlayerStatus::health = row.before;
        Touch("FloorTrap");
        EXPECT_EQ(PlayerStatus::isDead, row.dies) << row.before;
        EXPECT_EQ(anim->GetBool("IsDying"), row.dies) << row.before;
        EXPECT_FLOAT_EQ(PlayerStatus::health, row.before - 10.0f) << "not clamped";
    }
}

TEST_F(PlayerDamage, DeathShowsTheMenuAtThreeSecondsAndFreezesTheGameAtThreeAndAHalf) {
    LoadWithVolumes();
    PlayerStatus::health = 7.5f;
    MoveOnto("EnemyBasicAttack");
    ASSERT_TRUE(world.RunUntil([] { return PlayerStatus::isDead; }, 1.0)) << "the blow of 7.5 never killed him";
    const double diedAt = GameTime::time;
    EXPECT_TRUE(anim->GetBool("IsDying")) << "at once";
    world.Frame();
    EXPECT_EQ(State(), "Dying");
    SceneObject* menu = world.scene().Find("Hero/DeathMenu");
    // Frames until `after` seconds past the death, or until the game froze.
    auto runTo = [&](double after) {
        // The budget bounds the loop, so a clock that stops short ends in a failure and not in a
        // hang. Two frames are spare for rounding, and 1e-9 absorbs the error of summed frame
        // times. `after` counts from the death, not from the previous call.
        for (int budget = world.Frames(after) + 2; budget > 0; --budget) {
            if (GameTime::time >= diedAt + after - 1e-9 || GameTime::scale == 0.0f) return;
            world.Frame();
        }
        ADD_FAILURE() << "game time never reached " << after << " s after the death";
    };
    // First one frame of 1/60 s short of the mark, then the mark itself: the pair pins the menu to
    // a single frame. The freeze at 3.5 s is checked the same way.
    runTo(3.0 - 1.0 / 60.0);
    EXPECT_FALSE(menu->IsActiveSelf());
    runTo(3.0);
    EXPECT_TRUE(menu->IsActiveSelf());
    runTo(3.5 - 1.0 / 60.0);
    EXPECT_EQ(GameTime::scale, 1.0f);
    runTo(3.5);
    EXPECT_EQ(GameTime::scale, 0.0f);
}

TEST_F(PlayerDamage, TheDeadHeroTakesNoDamageCastsNoProtectionAndDoesNotWalk) {
    LoadWithVolumes();
    PlayerStatus::health = 10.0f;
    Touch("FloorTrap");
    ASSERT_TRUE(PlayerStatus::isDead);
    // Outlasts the 0.5 s cooldown of the fatal hit; otherwise the cooldown could refuse the elite
    // blow and the test would show nothing about death.
    world.Step(0.6);
    Touch("EnemyEliteAttack");
    MoveOnto("Poison");
    RunSteps(10);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 0.0f);
    status->ProtectionSpell();
    EXPECT_FALSE(status->isProtectionSpell);
    Drag(0, 50);
    const Vec3 at = hero->Position();
    RunSteps(5);
    EXPECT_EQ(hero->Position(), at);
}

// Times run from the cast: at 2.9 s protected, at 3.1 s over, at 9.9 s still refused, at 10.1 s
// allowed. A cooldown counted from the end of the protection would hold the last cast back until
// 13 s.
TEST_F(PlayerDamage, ProtectionLastsThreeSecondsAndCanBeCastAgainTenSecondsAfterItBegan) {
    LoadWithVolumes();
    status->ProtectionSpell();
    EXPECT_TRUE(status->GetBoolProtectionSpell());
    MoveOnto("Poison");
    world.Step(2.9);
    EXPECT_FLOAT_EQ(PlayerStatus::health, 100.0f);
    world.Step(0.2);
    EXPECT_FALSE(status->isProtectionSpell);
    EXPECT_TRUE(status->isProtectionSpellCooldown);
    status->ProtectionSpell();
    EXPECT_FALSE(status->isProtectionSpell) << "refused while cooling down";
    MoveAway("Poison");
    world.Step(6.8);  // 9.9 s after the cast
    status->ProtectionSpell();
    EXPECT_FALSE(status->isProtectionSpell);
    world.Step(0.2);
    status->ProtectionSpell();
    EXPECT_TRUE(status->isProtectionSpell);
    status->ProtectionSpell();  // while active: refused, and the first one still ends on time
    world.Step(3.0);
    EXPECT_FALSE(status->isProtectionSpell);
}

}  // namespace
}  // namespace velmora
