// The katana samurai's opening dash attack at half pace, its slower walk and two-cut combo
// afterwards, and the dash that comes again when a hit stops it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemySamuraiKatana.h"
#include "enemies/MeleeEnemyTypesScene.h"

namespace velmora {
namespace {

const test::MeleeKindRow kKatana{
    "EnemySamuraiKatana", "enemy_samurai_katana", test::MeleeStateOf<EnemySamuraiKatana>, "", 1, 2.0f};

class EnemySamuraiKatanaTest : public ::testing::Test, public test::MeleeEnemyTypesScene {
protected:
    void LoadKatana(const Vec3& heroAt) {
        Load(kKatana, Vec3(0.0f), heroAt);
        katana = enemy->Get<EnemySamuraiKatana>();
    }
    // Runs until the weapon goes live; the animation state then and the time since `from`.
    std::pair<std::string, double> NextStrike(double from, double within) {
        bool ok = RunUntil([&] { return weapon->IsActiveSelf(); }, within);
        EXPECT_TRUE(ok);
        return {AnimState(), GameTime::time - from};
    }

    EnemySamuraiKatana* katana = nullptr;
};

TEST_F(EnemySamuraiKatanaTest, OpensWithADashAttackThenWalksSlowerAndCutsTwice) {
    LoadKatana({0.0f, 0.0f, 8.0f});
    // Seen: it closes in at half pace, dashing.
    EXPECT_TRUE(katana->isDashing);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.5f);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 5.0f);
    ASSERT_TRUE(RunUntil([&] { return katana->isAttacking; }, 5.0));
    EXPECT_LE(Distance(), 2.0f + 0.1f);
    const double dashed = GameTime::time;
    world.Frame();
    EXPECT_EQ(AnimState(), "DashAttack");
    // Its weapon goes live 0.4 s after the dash and stays live 0.5 + 0.25 s.
    const auto [state, lead] = NextStrike(dashed, 1.0);
    EXPECT_NEAR(lead, 0.4, 0.03);
    ASSERT_TRUE(RunUntil([&] { return !weapon->IsActiveSelf(); }, 1.0));
    EXPECT_NEAR(GameTime::time - dashed, 0.4 + 0.75, 0.03);
    EXPECT_FALSE(katana->isDashing);
    EXPECT_FALSE(katana->isAttacking);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 1.5f);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);

    // From now on its strike is the two-cut combo, weapon live after the 0.7 s cooldown.
    hero->SetPosition(enemy->Position() + Vec3(0.0f, 0.0f, 1.5f));
    ASSERT_TRUE(RunUntil([&] { return katana->isAttacking; }, 1.0));
    const double stopped = GameTime::time;
    auto first = NextStrike(stopped, 1.5);
    EXPECT_EQ(first.first, "Attack1");
    EXPECT_NEAR(first.second, 0.7, 0.03);
    ASSERT_TRUE(RunUntil([&] { return !weapon->IsActiveSelf(); }, 1.0));
    auto second = NextStrike(stopped, 2.0);
    EXPECT_EQ(second.first, "Attack2");
    EXPECT_NEAR(second.second, 0.7 + 0.75 + 0.4, 0.03);
    ASSERT_TRUE(RunUntil([&] { return !katana->isAttacking; }, 3.0));
    EXPECT_NEAR(GameTime::time - stopped, 0.7 + 2 * 0.75 + 0.4 + 1.2, 0.03);
    EXPECT_FALSE(katana->isDashing);
}

TEST_F(EnemySamuraiKatanaTest, DashPushesItForward) {
    // The target is in reach at once; once the dash has turned it he steps off to the side.
    LoadKatana({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(katana->isAttacking);
    const float before = enemy->Position().z;
    hero->SetPosition({30.0f, 0.0f, 0.0f});
    world.Step(0.5);
    // A push of 5 slides on under the body's damping: about 0.7 units.
    EXPECT_GT(enemy->Position().z - before, 0.5f);
    EXPECT_NEAR(enemy->Position().x, 0.0f, 0.05f);
}

TEST_F(EnemySamuraiKatanaTest, HitDuringTheDashAttackKeepsItDashing) {
    LoadKatana({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(katana->isAttacking);
    world.Step(0.2);
    EXPECT_EQ(AnimState(), "DashAttack");
    HitWith("Sword");
    Park("Sword");
    EXPECT_FALSE(weapon->IsActiveSelf());
    // Recovery: 2 s still, then the next strike is a dash attack again, at the old pace.
    ASSERT_TRUE(RunUntil([&] { return !katana->isAttacking; }, 2.5));
    EXPECT_TRUE(katana->isDashing);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 5.0f);
    hero->SetPosition(enemy->Position() + Vec3(0.0f, 0.0f, 1.8f));
    ASSERT_TRUE(RunUntil([&] { return katana->isAttacking; }, 1.0));
    world.Frame();
    EXPECT_EQ(AnimState(), "DashAttack");
    ASSERT_TRUE(RunUntil([&] { return !katana->isDashing; }, 2.0));
    EXPECT_FLOAT_EQ(agent->maxSpeed, 1.5f);
}

}  // namespace
}  // namespace velmora
