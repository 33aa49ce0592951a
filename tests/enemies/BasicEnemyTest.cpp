// The enemy template's rules as tables of situations, run for the template and for every melee
// kind that keeps them, in headless scenes with the real hero, real overlaps and navigation.

#include <gtest/gtest.h>

#include <string>

#include "enemies/BasicEliteEnemy.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyGeisha.h"
#include "enemies/EnemySoul.h"
#include "enemies/EnemyWolf.h"
#include "enemies/MeleeEnemyScene.h"

namespace velmora {
namespace {

using test::MeleeKind;
using test::StateOf;

// Strike timings: each kind's own fields are set so that lead-in and live time differ.
const MeleeKind kKinds[] = {
    {"BasicEnemy", "enemy_basic", StateOf<BasicEnemy>, true, true, false, "", 0.6, 0.8, true},
    {"BasicEliteEnemy", "enemy_elite", StateOf<BasicEliteEnemy>, false, false, true,
     R"(, "BasicEliteEnemy.beforeAttackDuration": 0.4)", 1.0, 0.3},
    {"EnemyWolf", "enemy_wolf", StateOf<EnemyWolf>, true, true, false, "", 1.6, 0.3},
    {"EnemyGeisha", "enemy_geisha", StateOf<EnemyGeisha>, true, true, false,
     R"(, "EnemyGeisha.finalAttackDuration": 1.0)", 0.6, 0.8, true},
    {"EnemySoul", "enemy_soul", StateOf<EnemySoul>, true, true, true, R"(, "EnemySoul.attackAnimationDuration": 0.7)",
     1.3, 0.3, true},
};

class EnemyTemplate : public ::testing::TestWithParam<MeleeKind>, public test::MeleeEnemyScene {
protected:
    // Shared numbers for every kind: sight 12, reach 1.8, strike 0.6 s after stopping, live
    // 0.3 s after the lead-in, recovery 1 s; `health` hit points.
    std::string Numbers(float health) const {
        const std::string k = GetParam().name;
        return ", \"" + k + ".aggroDist\": 12, \"" + k + ".attackRadius\": 1.8, \"" + k + ".attackCooldown\": 0.6, \"" +
               k + ".attackDuration\": 0.3, \"" + k + ".nextAttackDuration\": 1.0, \"" + k +
               ".health\": " + std::to_string(health) + GetParam().strikeSet;
    }
    void LoadIdle(float health = 10.0f) { Load(GetParam(), Vec3(0.0f), Vec3(0.0f, 0.0f, 40.0f), Numbers(health)); }
    // The same, with a stand-in for the rolling hero that only marks where he is: the real one
    // would roll away as soon as the roll flag is set.
    void LoadWithRoller() {
        Load(GetParam(), Vec3(0.0f), Vec3(0.0f, 0.0f, 40.0f), Numbers(10.0f),
             R"(, {"name": "Roller", "tag": "Player", "position": [0, 0, 40]})", "Roller");
    }
    test::EnemyState State() { return GetParam().state(*enemy); }
};

TEST_P(EnemyTemplate, RangesCountTheirEdgeAsWithin) {
    enum class Rule { Sight, Attack, RollThrough };
    struct Row {
        Rule rule;
        float distance;
        bool applies;
    } rows[] = {
        {Rule::Sight, 12.0f, true},   {Rule::Sight, 12.01f, false},    {Rule::Attack, 1.8f, true},
        {Rule::Attack, 1.81f, false}, {Rule::RollThrough, 3.0f, true}, {Rule::RollThrough, 3.01f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.rule)) + " at " + std::to_string(row.distance));
        const bool roll = row.rule == Rule::RollThrough;
        if (roll)
            LoadWithRoller();
        else
            LoadIdle();
        PlayerController::isRolling = roll;
        world.scene().Find(roll ? "Roller" : "Hero")->SetPosition({0.0f, 0.0f, row.distance});
        world.Frame();
        switch (row.rule) {
            case Rule::Sight:
                EXPECT_EQ(State().isPlayerOnSight, row.applies);
                EXPECT_EQ(agent->canMove, row.applies);
                EXPECT_EQ(anim->GetFloat("MoveSpeed"), row.applies ? 1.0f : 0.0f);
                break;
            case Rule::Attack:
                EXPECT_TRUE(State().isPlayerOnSight);
                EXPECT_EQ(State().isAttacking, row.applies);
                EXPECT_EQ(agent->canMove, !row.applies);
                break;
            case Rule::RollThrough:
                EXPECT_EQ(State().isColliderOnOff, row.applies);
                EXPECT_EQ(coll->IsEnabled(), !row.applies);
                break;
        }
        PlayerController::isRolling = false;
    }
}

TEST_P(EnemyTemplate, EachAttackTagTakesItsShareOfTheHeroDamage) {
    struct Row {
        const char* volume;
        float startHealth;
        float lost;
        bool sword;
    } rows[] = {
        {"Sword", 10.0f, 2.0f, true},
        {"EliteSword", 10.0f, 4.0f, true},
        {"Magic", 10.0f, 3.0f, false},
        // Health that reaches exactly 0 kills.
        {"Sword", 2.0f, 2.0f, true},
        {"EliteSword", 4.0f, 4.0f, true},
        {"Magic", 3.0f, 3.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.volume) + " on " + std::to_string(row.startHealth));
        LoadIdle(row.startHealth);
        const std::uint64_t blood = Blood();
        HitWith(row.volume);
        EXPECT_FLOAT_EQ(State().health, row.startHealth - row.lost);
        EXPECT_EQ(State().isDead, row.startHealth - row.lost <= 0.0f);
        EXPECT_TRUE(State().isDamaged);
        EXPECT_EQ(Blood(), blood + 3);
        EXPECT_EQ(HitSounds(), row.sword ? 1 : 0);
        EXPECT_EQ(Sounds().PlayCount("magichit"), row.sword ? 0 : 1);
        if (!State().isDead) {
            EXPECT_EQ(AnimState() == "Damaged", row.sword && GetParam().firesDamaged) << AnimState();
        }
    }
}

TEST_P(EnemyTemplate, SecondHitInsideTheDamageWindowTakesNoHealth) {
    LoadIdle(10.0f);
    HitWith("Sword");
    const double firstHit = GameTime::time;
    ASSERT_FLOAT_EQ(State().health, 8.0f);
    world.Step(0.05);
    HitWith("Sword2");  // about 0.1 s after the first
    ASSERT_LT(GameTime::time - firstHit, 0.2);
    EXPECT_FLOAT_EQ(State().health, 8.0f);
    EXPECT_EQ(Blood(), 6u);
    EXPECT_EQ(HitSounds(), GetParam().hitSoundInWindow ? 2 : 1);
    // Once the window has closed a new hit counts again.
    Park("Sword");
    ASSERT_TRUE(RunUntil([&] { return !State().isDamaged; }, 0.3));
    EXPECT_NEAR(GameTime::time - firstHit, 0.2, 0.04);
    HitWith("Sword");
    EXPECT_FLOAT_EQ(State().health, 6.0f);
}

TEST_P(EnemyTemplate, KillCountRisesOnceInTheFrameOfDeathAndTheEnemyGoesThreeSecondsLater) {
    LoadIdle(2.0f);
    // Three volumes land together: health falls far below 0, the death is counted once.
    const Vec3 body = enemy->Position() + Vec3(0.0f, 0.9f, 0.0f);
    for (const char* v : {"Sword", "EliteSword", "Magic"}) world.scene().Find(v)->SetPosition(body);
    ASSERT_TRUE(RunUntil([&] { return State().isDead; }, 0.2));
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_FALSE(coll->IsEnabled());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_FALSE(weapon->IsActiveSelf());
    HitWith("Sword2");
    world.Step(1.0);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(anim->GetBool("IsDying"));
    EXPECT_EQ(AnimState(), "Dying");
    // Removed 3 s after the death rule ran: deactivated, not destroyed.
    const int framesLeft = world.Frames(3.0) - world.Frames(1.0) - world.Frames(GameTime::fixedStep);
    for (int i = 0; i < framesLeft - 2; ++i) world.Frame();
    EXPECT_TRUE(enemy->IsActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 0.2));
    EXPECT_FALSE(enemy->IsDestroyed());
    EXPECT_EQ(GameControl::levelKillCount, 1);
}

TEST_P(EnemyTemplate, HeroRollingThroughSwitchesTheColliderOffForHalfASecond) {
    // The real hero, 2 units in front of the enemy and facing away, rolls.
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 2.0f});
    world.Frame();
    hero->Get<PlayerController>()->RollForward();
    ASSERT_TRUE(RunUntil([&] { return State().isColliderOnOff; }, 0.1));
    const double off = GameTime::time;
    EXPECT_FALSE(coll->IsEnabled());
    HitWith("Sword");
    EXPECT_FLOAT_EQ(State().health, 10.0f);
    EXPECT_EQ(Blood(), 0u);
    Park("Sword");
    ASSERT_TRUE(RunUntil([&] { return coll->IsEnabled(); }, 0.6));
    EXPECT_NEAR(GameTime::time - off, 0.5, 0.02);
    HitWith("Sword");
    EXPECT_FLOAT_EQ(State().health, 8.0f);
}

TEST_P(EnemyTemplate, SeenTargetIsChasedBeyondSightAndStruck) {
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 11.0f});
    world.Frame();
    ASSERT_TRUE(State().isPlayerOnSight);
    hero->SetPosition({0.0f, 0.0f, 20.0f});
    world.Step(1.0);
    EXPECT_TRUE(State().isPlayerOnSight);
    EXPECT_GT(enemy->Position().z, 1.5f);
    // It reaches him, strikes through its weapon volume and the hero's own status takes the hit.
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus::health < 100.0f; }, 15.0));
    EXPECT_LE(Distance(), 2.5f);
}

TEST_P(EnemyTemplate, StrikeComesAfterItsLeadInAndStaysLiveForItsTime) {
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 1.8f});
    world.Frame();
    ASSERT_TRUE(State().isAttacking);
    const double stopped = GameTime::time;
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 3.0));
    const double live = GameTime::time;
    EXPECT_NEAR(live - stopped, GetParam().strikeLead, 0.02);
    ASSERT_TRUE(RunUntil([&] { return !weapon->IsActiveSelf(); }, 3.0));
    EXPECT_NEAR(GameTime::time - live, GetParam().strikeLive, 0.02);
    EXPECT_EQ(Sounds().PlayCount("enemyattack"), 1);
}

TEST_P(EnemyTemplate, RealSwordOfTheHeroHurtsIt) {
    // The hero stands 1.3 units in front, facing the enemy, and presses attack.
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 1.3f});
    hero->SetRotation(YawRotation(180.0f));
    world.Frame();
    hero->Get<PlayerController>()->Attack();
    ASSERT_TRUE(RunUntil([&] { return State().health < 10.0f; }, 0.5));
    EXPECT_FLOAT_EQ(State().health, 8.0f);
}

TEST_P(EnemyTemplate, HitWhileChasingHoldsItStillForItsRecovery) {
    // The elite never recovers and the wolf recovers on the move; the others stand for 2 s.
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 10.0f});
    world.Frame();
    hero->SetPosition({0.0f, 0.0f, 28.0f});  // far enough that no strike starts meanwhile
    world.Step(0.2);
    ASSERT_TRUE(agent->canMove);
    HitWith("Sword");
    world.Frame();
    const bool still = GetParam().recoveryHoldsStill;
    EXPECT_EQ(agent->canMove, !still);
    world.Step(1.9);
    EXPECT_EQ(agent->canMove, !still);
    world.Step(0.2);
    EXPECT_TRUE(agent->canMove);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
}

TEST_P(EnemyTemplate, HitWhileStrikingEndsTheStrikeUnlessItIsTheElite) {
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 1.8f});
    world.Frame();
    ASSERT_TRUE(State().isAttacking);
    world.Step(0.1);
    HitWith("Sword");
    // The strike's routine is gone: its weapon never goes live.
    bool struck = RunUntil([&] { return weapon->IsActiveSelf(); }, GetParam().strikeLead + 0.1);
    EXPECT_EQ(struck, std::string(GetParam().name) == "BasicEliteEnemy");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyTemplate, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
