// The elite's departures: it strikes through hits, with its weapon live all the while.

#include <gtest/gtest.h>

#include "enemies/BasicEliteEnemy.h"
#include "enemies/MeleeEnemyScene.h"

namespace velmora {
namespace {

const test::MeleeKind kElite{
    "BasicEliteEnemy", "enemy_elite", test::StateOf<BasicEliteEnemy>, false, false, true, "", 0.0, 0.0};

class BasicEliteEnemyTest : public ::testing::Test, public test::MeleeEnemyScene {};

TEST_F(BasicEliteEnemyTest, HitWhileStrikingGoesOnStrikingWithTheWeaponLive) {
    Load(
        kElite, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.8f),
        R"(, "BasicEliteEnemy.health": 20, "BasicEliteEnemy.attackRadius": 1.8, "BasicEliteEnemy.beforeAttackDuration": 0.2,
              "BasicEliteEnemy.attackCooldown": 0.2, "BasicEliteEnemy.attackDuration": 1.0)");
    auto* elite = enemy->Get<BasicEliteEnemy>();
    ASSERT_TRUE(elite->isAttacking);
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.0));
    const double live = GameTime::time;
    HitWith("Sword");
    EXPECT_FLOAT_EQ(elite->health, 18.0f);
    EXPECT_TRUE(weapon->IsActiveSelf());
    EXPECT_TRUE(agent->canMove == false);
    EXPECT_NE(AnimState(), "Damaged");
    // The weapon goes off only at the end of its full live time, and the strike then recovers.
    ASSERT_TRUE(RunUntil([&] { return !weapon->IsActiveSelf(); }, 2.0));
    EXPECT_NEAR(GameTime::time - live, 1.0, 0.02);
    EXPECT_TRUE(elite->isAttacking);
    // Inside its damage window a new strike still starts: nothing but death holds it back.
    ASSERT_TRUE(RunUntil([&] { return !elite->isAttacking; }, 2.0));
    HitWith("Sword2");
    ASSERT_TRUE(elite->isDamaged);
    world.Frame();
    EXPECT_TRUE(elite->isAttacking);
}

}  // namespace
}  // namespace velmora
