// The wolf's departures: a hop back, then a lunge with the weapon live; recovery on the move.

#include <gtest/gtest.h>

#include "enemies/EnemyWolf.h"
#include "enemies/MeleeEnemyScene.h"

namespace velmora {
namespace {

const test::MeleeKind kWolf{"EnemyWolf", "enemy_wolf", test::StateOf<EnemyWolf>, true, true, false, "", 0.0, 0.0};

class EnemyWolfTest : public ::testing::Test, public test::MeleeEnemyScene {};

TEST_F(EnemyWolfTest, HopsBackThenLungesAtTheHero) {
    Load(kWolf, Vec3(0.0f), Vec3(0.0f, 0.0f, 2.5f),
         R"(, "EnemyWolf.attackRadius": 2.5, "EnemyWolf.attackCooldown": 0.3, "EnemyWolf.attackDuration": 0.3)");
    ASSERT_TRUE(enemy->Get<EnemyWolf>()->isAttacking);
    world.Step(0.35);  // the hop has begun
    world.Step(0.3);
    const float hopped = enemy->Position().z;
    EXPECT_LT(hopped, -1.0f);  // away from the hero, at +z
    EXPECT_FALSE(weapon->IsActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus::health < 100.0f; }, 0.3));
    // The lunge carried it up against the hero, who stops it.
    EXPECT_GT(enemy->Position().z, hopped + 2.0f);
}

TEST_F(EnemyWolfTest, KeepsChasingWhileItRecoversFromAHit) {
    Load(kWolf, Vec3(0.0f), Vec3(0.0f, 0.0f, 10.0f), R"(, "EnemyWolf.health": 10)");
    ASSERT_TRUE(enemy->Get<EnemyWolf>()->isPlayerOnSight);
    world.Step(0.3);
    HitWith("Sword");
    world.Frame();
    EXPECT_TRUE(enemy->Get<EnemyWolf>()->coroAfterDamaged);
    EXPECT_TRUE(agent->canMove);
    const float before = enemy->Position().z;
    world.Step(0.5);
    EXPECT_GT(enemy->Position().z, before + 0.5f);
}

}  // namespace
}  // namespace velmora
