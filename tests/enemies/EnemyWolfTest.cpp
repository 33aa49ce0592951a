// The wolf's departures: a hop back, then a lunge with the weapon live; recovery on the move.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/EnemyWolf.h"
#include "enemies/MeleeEnemyScene.h"
#include "platform/physics/PhysicsBody.h"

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

// The strike as designed: "attackCooldown" after the attack begins the wolf turns to the hero
// and hops away at 30 units a second; 1 s later its velocity is replaced by a lunge of 45 units a
// second straight at him, in the frame its weapon goes live. Read in the frame each is set, before
// the body's damping has had a physics step.
TEST_F(EnemyWolfTest, HopsBackAtThirtyThenLungesAtFortyFiveOneSecondLater) {
    Load(kWolf, Vec3(0.0f), Vec3(1.5f, 0.0f, 2.0f),
         R"(, "EnemyWolf.attackRadius": 2.5, "EnemyWolf.attackCooldown": 0.3, "EnemyWolf.attackDuration": 0.3)");
    ASSERT_TRUE(enemy->Get<EnemyWolf>()->isAttacking);
    const double began = GameTime::time;
    PhysicsBody& body = *enemy->Get<PhysicsBody>();
    constexpr double kFrameSlack = 1.0 / 60.0 + 1e-6;

    ASSERT_TRUE(RunUntil([&] { return glm::length(body.Velocity()) > 1.0f; }, 1.0)) << "it never hopped";
    const double hopped = GameTime::time;
    EXPECT_NEAR(hopped - began, 0.3, kFrameSlack) << "the hop comes after attackCooldown";
    const Vec3 toHero = glm::normalize(hero->Position() - enemy->Position());
    EXPECT_NEAR(glm::dot(enemy->Forward(), toHero), 1.0f, 1e-3f) << "turned to the hero first";
    EXPECT_NEAR(glm::length(body.Velocity()), 30.0f, 0.01f);
    EXPECT_NEAR(glm::dot(body.Velocity(), toHero), -30.0f, 0.01f) << "straight away from him";
    EXPECT_FALSE(weapon->IsActiveSelf());

    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.5)) << "it never lunged";
    EXPECT_NEAR(GameTime::time - hopped, 1.0, kFrameSlack) << "the lunge comes 1 s after the hop";
    EXPECT_NEAR(glm::length(body.Velocity()), 45.0f, 0.01f) << "the lunge replaces what is left of the hop";
    EXPECT_NEAR(glm::dot(body.Velocity(), toHero), 45.0f, 0.01f) << "straight at him";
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
