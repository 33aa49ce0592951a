// The geisha's departures: the dance pushes her forward through the strike; a hit stops it.

#include <gtest/gtest.h>

#include "enemies/EnemyGeisha.h"
#include "enemies/MeleeEnemyScene.h"

namespace velmora {
namespace {

const test::MeleeKind kGeisha{
    "EnemyGeisha", "enemy_geisha", test::StateOf<EnemyGeisha>, true, true, false, "", 0.0, 0.0};

class EnemyGeishaTest : public ::testing::Test, public test::MeleeEnemyScene {
protected:
    // The geisha faces the hero, 2.2 units off to the side so the dance has room.
    void LoadDancing() {
        Load(kGeisha, Vec3(0.0f), Vec3(0.0f, 0.0f, 2.2f),
             R"(, "EnemyGeisha.health": 10, "EnemyGeisha.attackRadius": 2.2, "EnemyGeisha.attackCooldown": 0.2,
                  "EnemyGeisha.attackDuration": 1.0, "EnemyGeisha.finalAttackDuration": 0.5)");
        geisha = enemy->Get<EnemyGeisha>();
        ASSERT_TRUE(RunUntil([&] { return geisha->isDancing; }, 0.5));
    }
    EnemyGeisha* geisha = nullptr;
};

TEST_F(EnemyGeishaTest, DancesForwardThroughTheStrikeAndStopsAfterIt) {
    LoadDancing();
    world.Step(0.3);
    const Vec3 v = enemy->Get<PhysicsBody>()->Velocity();
    EXPECT_GT(v.z, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !geisha->isAttacking; }, 3.0));
    EXPECT_FALSE(geisha->isDancing);
}

TEST_F(EnemyGeishaTest, HitWhileDancingStopsThePushAtOnce) {
    LoadDancing();
    world.Step(0.2);
    HitWith("Sword");
    EXPECT_FALSE(geisha->isDancing);
    EXPECT_FALSE(weapon->IsActiveSelf());
    // With the push gone her body's damping brings her to rest.
    world.Step(0.5);
    EXPECT_LT(glm::length(enemy->Get<PhysicsBody>()->Velocity()), 0.1f);
}

}  // namespace
}  // namespace velmora
