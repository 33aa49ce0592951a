// The template's rules as tables of situations run for each ranged and sight-line kind, and the
// sight-line rule on real ray casts: in front, turned away, behind a wall, through the companion.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyBee.h"
#include "enemies/EnemyGoblinRange.h"
#include "enemies/EnemyNinja.h"
#include "enemies/EnemyTreant.h"
#include "enemies/RangedEnemyScene.h"

namespace velmora {
namespace {

using test::RangedKind;
using test::RangedStateOf;

const std::string kNinjaPlaces = R"(, "EnemyNinja.teleportLocations": ["Place0", "Place1", "Place2"])";

const RangedKind kKinds[] = {
    {"EnemyBee", "enemy_bee", RangedStateOf<EnemyBee>, true, ""},
    {"EnemyGoblinRange", "enemy_goblin_range", RangedStateOf<EnemyGoblinRange>, true, ""},
    {"EnemyNinja", "enemy_ninja", RangedStateOf<EnemyNinja>, true,
     R"(, "EnemyNinja.teleportLocations": ["Place0", "Place1", "Place2"])"},
    {"EnemyTreant", "enemy_treant", RangedStateOf<EnemyTreant>, false, ""},
};

class RangedTemplate : public ::testing::TestWithParam<RangedKind>, public test::RangedEnemyScene {
protected:
    // Shared numbers for every kind: sight 12, reach 4, health as given.
    std::string Numbers(float health) const {
        const std::string k = GetParam().name;
        return ", \"" + k + ".aggroDist\": 12, \"" + k + ".attackRadius\": 4, \"" + k +
               ".health\": " + std::to_string(health);
    }
    void LoadWith(Options o, float health = 10.0f) {
        o.set = Numbers(health) + o.set;
        o.extra = test::NinjaPlaces() + o.extra;
        Load(GetParam(), o);
    }
    void LoadIdle(float health = 10.0f) { LoadWith({}, health); }
    test::RangedState State() { return GetParam().state(*enemy); }
};

TEST_P(RangedTemplate, SightCountsItsEdgeAsWithinAndIsNeverLost) {
    for (const float distance : {12.0f, 12.01f}) {
        SCOPED_TRACE(distance);
        LoadIdle();
        hero->SetPosition({0.0f, 0.0f, distance});
        world.Frame();
        const bool seen = distance <= 12.0f;
        EXPECT_EQ(State().isPlayerOnSight, seen);
        if (!GetParam().sightLine) continue;  // the treant's range attack stops it at once
        EXPECT_EQ(agent->canMove, seen);
        EXPECT_EQ(anim->GetFloat("MoveSpeed"), seen ? 1.0f : 0.0f);
        // A target that runs off after being seen is still seen.
        hero->SetPosition({0.0f, 0.0f, 30.0f});
        world.Frame();
        EXPECT_EQ(State().isPlayerOnSight, seen);
    }
}

TEST_P(RangedTemplate, RollThroughSwitchesTheColliderOffForHalfASecond) {
    // The hero (target) in sight or not; a stand-in for the rolling hero marks where he is (the
    // real one would roll away as soon as the flag is set). The sight-line kinds let him roll
    // through only once they have seen their target.
    struct Row {
        float rollerAt;
        bool targetSeen;
        bool off;
    } rows[] = {
        {3.0f, true, true},
        {3.01f, true, false},
        {3.0f, false, !GetParam().sightLine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rollerAt) + (row.targetSeen ? " seen" : " unseen"));
        Options o;
        o.heroAt = {8.0f, 0.0f, row.targetSeen ? 0.0f : 40.0f};
        o.rirer = "Roller";
        o.extra = R"(, {"name": "Roller", "position": [0, 0, )" + std::to_string(row.rollerAt) + "]}";
        LoadWith(o);
        PlayerController::isRolling = true;
        world.Frame();
        PlayerController::isRolling = false;
        EXPECT_EQ(State().isColliderOnOff, row.off);
        EXPECT_EQ(coll->IsEnabled(), !row.off);
        if (!row.off) continue;
        HitWith("Sword");  // no effect while the collider is off
        EXPECT_FLOAT_EQ(State().health, 10.0f);
        Park("Sword");
        world.Step(0.5 - 4 * test::TestWorld::kFrame - GameTime::fixedStep);
        EXPECT_FALSE(coll->IsEnabled());
        ASSERT_TRUE(RunUntil([&] { return coll->IsEnabled(); }, 0.2));
        EXPECT_FALSE(State().isColliderOnOff);
    }
}

TEST_P(RangedTemplate, EachAttackTagTakesItsShareOfTheHeroDamage) {
    struct Row {
        const char* volume;
        float startHealth;
        float lost;
        bool sword;
    } rows[] = {
        {"Sword", 10.0f, 2.0f, true}, {"EliteSword", 10.0f, 4.0f, true}, {"Magic", 10.0f, 3.0f, false},
        {"Sword", 2.0f, 2.0f, true},  {"EliteSword", 4.0f, 4.0f, true},  {"Magic", 3.0f, 3.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.volume) + " on " + std::to_string(row.startHealth));
        LoadIdle(row.startHealth);
        HitWith(row.volume);
        EXPECT_FLOAT_EQ(State().health, row.startHealth - row.lost);
        EXPECT_EQ(State().isDead, row.startHealth - row.lost <= 0.0f);
        EXPECT_EQ(Blood(), 3u);
        EXPECT_EQ(HitSounds(), row.sword ? 1 : 0);
        EXPECT_EQ(Sounds().PlayCount("magichit"), row.sword ? 0 : 1);
        // Not yet attacking (the target is far off): a sword hit shows "Damaged".
        if (!State().isDead) {
            EXPECT_EQ(AnimState() == "Damaged", row.sword) << AnimState();
        }
    }
}

TEST_P(RangedTemplate, SecondHitInsideTheDamageWindowOnlyBleeds) {
    LoadIdle(10.0f);
    HitWith("Sword");
    const double firstHit = GameTime::time;
    world.Step(0.05);
    HitWith("Sword2");
    ASSERT_LT(GameTime::time - firstHit, 0.2);
    EXPECT_FLOAT_EQ(State().health, 8.0f);
    EXPECT_EQ(Blood(), 6u);
    EXPECT_EQ(HitSounds(), 2);
    Park("Sword");
    ASSERT_TRUE(RunUntil([&] { return !State().isDamaged; }, 0.3));
    EXPECT_NEAR(GameTime::time - firstHit, 0.2, 0.04);
    HitWith("Sword");
    EXPECT_FLOAT_EQ(State().health, 6.0f);
}

TEST_P(RangedTemplate, KillCountRisesOnceInTheFrameOfDeathAndTheBodyGoesThreeSecondsLater) {
    LoadIdle(2.0f);
    // Two volumes land in the same physics step: health falls twice, the count rises once.
    world.scene().Find("Sword")->SetPosition(enemy->Position() + Vec3(0.0f, 0.9f, 0.0f));
    world.scene().Find("EliteSword")->SetPosition(enemy->Position() + Vec3(0.0f, 0.9f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return State().isDead; }, 0.1));
    EXPECT_LE(State().health, 0.0f);            // the second volume fell inside the damage window
    EXPECT_EQ(GameControl::levelKillCount, 1);  // the death rule ran in this frame's step
    EXPECT_FALSE(coll->IsEnabled());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_TRUE(anim->GetBool("IsDying"));
    const double died = GameTime::time;
    world.Step(2.9);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(anim->GetBool("IsDying"));
    EXPECT_TRUE(enemy->IsActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 0.2));
    EXPECT_NEAR(GameTime::time - died, 3.0, 0.03);
    EXPECT_EQ(GameControl::levelKillCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RangedTemplate, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The sight-line rule of the bee, the goblin mage and the ninja ---

class SightLine : public RangedTemplate {};

TEST_P(SightLine, AttacksOnlyWhenItsForwardRayMeetsTheHeroOrTheCompanion) {
    struct Row {
        const char* situation;
        Vec3 heroAt;
        float yaw;
        std::optional<Vec3> companionAt;
        bool wall;  // a solid wall across the line at z = 2
        bool attacks;
    } rows[] = {
        {"hero in front", {0, 0, 3}, 0.0f, {}, false, true},
        {"hero in front at exactly attackRadius", {0, 0, 4}, 0.0f, {}, false, true},
        {"hero in front just beyond attackRadius", {0, 0, 4.01f}, 0.0f, {}, false, false},
        {"hero in front behind a wall", {0, 0, 3}, 0.0f, {}, true, false},
        {"turned away from the hero", {0, 0, 3}, 180.0f, {}, false, false},
        {"hero off the line, nobody in front", {3, 0, 0}, 0.0f, {}, false, false},
        {"hero off the line, the companion in front", {3, 0, 0}, 0.0f, Vec3(0, 0, 2.5f), false, true},
        {"the companion in front behind a wall", {3, 0, 0}, 0.0f, Vec3(0, 0, 3.0f), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        Options o;
        o.heroAt = row.heroAt;
        o.enemyYaw = row.yaw;
        o.companionAt = row.companionAt;
        if (row.wall) o.extra = Box("Wall", "Untagged", {0.0f, 1.5f, 2.0f}, {6.0f, 3.0f, 0.4f});
        LoadWith(o);
        EXPECT_TRUE(State().isPlayerOnSight);
        EXPECT_EQ(State().isAttacking, row.attacks);
        world.Step(0.5);
        EXPECT_EQ(State().isAttacking, row.attacks);
        if (row.attacks) {
            // It faces its own target, the hero, whoever met the ray.
            const Vec3 toHero = glm::normalize(hero->Position() - enemy->Position());
            EXPECT_GT(glm::dot(enemy->Forward(), toHero), 0.99f);
            EXPECT_EQ(agent->canMove, false);
            EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f);
        }
    }
}

TEST_P(SightLine, AttacksAsSoonAsTheWallGoes) {
    Options o;
    o.heroAt = {0.0f, 0.0f, 3.0f};
    o.extra = Box("Wall", "Untagged", {0.0f, 1.5f, 2.0f}, {6.0f, 3.0f, 0.4f});
    LoadWith(o);
    world.Step(1.0);
    ASSERT_FALSE(State().isAttacking);
    world.scene().Find("Wall")->SetActive(false);
    world.Frame();
    EXPECT_TRUE(State().isAttacking);
}

TEST_P(SightLine, HitWhileAttackingStopsTheAttackAndHoldsItForTwoSeconds) {
    Options o;
    o.heroAt = {0.0f, 0.0f, 3.0f};
    LoadWith(o);
    ASSERT_TRUE(State().isAttacking);
    HitWith("Sword");
    Park("Sword");
    const double hit = GameTime::time;
    // Stopped: it stays "attacking" and still until the recovery ends, then attacks afresh
    // (the hero is still in its sight line).
    world.Step(1.8);
    EXPECT_TRUE(State().isAttacking);
    EXPECT_FALSE(agent->canMove);
    ASSERT_TRUE(RunUntil([&] { return agent->canMove || !State().isAttacking; }, 0.4));
    EXPECT_NEAR(GameTime::time - hit, 2.0, 0.1);
    world.Frame();
    EXPECT_TRUE(State().isAttacking);  // the sight line starts a new one
}

const RangedKind kSightKinds[] = {kKinds[0], kKinds[1], kKinds[2]};
INSTANTIATE_TEST_SUITE_P(Kinds, SightLine, ::testing::ValuesIn(kSightKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
