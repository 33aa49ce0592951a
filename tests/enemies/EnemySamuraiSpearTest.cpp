// The spear samurai's three-thrust combo: its timings, the push of each thrust, the single
// facing, and each thrust striking the real hero anew.

#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemySamuraiSpear.h"
#include "enemies/MeleeEnemyTypesScene.h"

namespace velmora {
namespace {

const test::MeleeKindRow kSpear{
    "EnemySamuraiSpear", "enemy_samurai_spear", test::MeleeStateOf<EnemySamuraiSpear>, "", 1, 2.0f};

class EnemySamuraiSpearTest : public ::testing::Test, public test::MeleeEnemyTypesScene {
protected:
    // Cooldown 0.8 s, live 0.5 + 0.2 s, 0.4 s between thrusts, 1.4 s after the third.
    static constexpr double kCooldown = 0.8, kLive = 0.7, kBetween = 0.4, kFinal = 1.4;
};

TEST_F(EnemySamuraiSpearTest, ThreeThrustsKeepTheirTimesAndOnlyTheFirstFacesTheTarget) {
    // The hero stands to its right; the spear faces +z until its first thrust turns it.
    Load(kSpear, Vec3(0.0f), Vec3(2.4f, 0.0f, 0.0f));
    ASSERT_TRUE(enemy->Get<EnemySamuraiSpear>()->isAttacking);
    const double start = GameTime::time;
    struct Live {
        double from, to;
        std::string state;
    };
    std::vector<Live> lives;
    bool wasLive = false;
    Vec3 firstFacing{0.0f};
    for (int budget = world.Frames(6.0); budget > 0 && enemy->Get<EnemySamuraiSpear>()->isAttacking; --budget) {
        world.Frame();
        if (weapon->IsActiveSelf() && !wasLive) {
            lives.push_back({GameTime::time - start, 0.0, AnimState()});
            if (lives.size() == 1) {
                firstFacing = enemy->Forward();
                // Once turned, the hero steps behind it: the later thrusts keep their line.
                hero->SetPosition({0.0f, 0.0f, -3.0f});
            }
        }
        if (!weapon->IsActiveSelf() && wasLive) lives.back().to = GameTime::time - start;
        wasLive = weapon->IsActiveSelf();
    }
    ASSERT_FALSE(enemy->Get<EnemySamuraiSpear>()->isAttacking) << "the combo never ended";
    const double end = GameTime::time - start;
    ASSERT_EQ(lives.size(), 3u);
    const char* triggers[] = {"Attack1", "Attack2", "Attack3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double from = kCooldown + i * (kLive + kBetween);
        EXPECT_NEAR(lives[i].from, from, 0.02);
        EXPECT_NEAR(lives[i].to, from + kLive, 0.02);
        EXPECT_EQ(lives[i].state, triggers[i]);
    }
    EXPECT_NEAR(end, kCooldown + 3 * kLive + 2 * kBetween + kFinal, 0.02);
    EXPECT_NEAR(firstFacing.x, 1.0f, 1e-3f);
    EXPECT_NEAR(enemy->Forward().x, 1.0f, 1e-3f);
    EXPECT_TRUE(agent->canMove);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
}

TEST_F(EnemySamuraiSpearTest, EachThrustPushesItForward) {
    // The target is close enough to start the combo; once the first thrust has turned the
    // spear toward him he steps far off to the side, so nothing stands in the thrusts' way.
    Load(kSpear, Vec3(0.0f), Vec3(0.0f, 0.0f, 3.0f), R"(, "EnemySamuraiSpear.attackRadius": 3)");
    std::vector<float> atThrust;
    bool wasLive = false;
    for (int budget = world.Frames(6.0); budget > 0 && enemy->Get<EnemySamuraiSpear>()->isAttacking; --budget) {
        world.Frame();
        if (weapon->IsActiveSelf() && !wasLive) {
            atThrust.push_back(enemy->Position().z);
            hero->SetPosition({30.0f, 0.0f, 0.0f});
        }
        wasLive = weapon->IsActiveSelf();
    }
    ASSERT_FALSE(enemy->Get<EnemySamuraiSpear>()->isAttacking) << "the combo never ended";
    ASSERT_EQ(atThrust.size(), 3u);
    // Each push of 10 slides on under the body's damping: about 1.4 units.
    const float after = enemy->Position().z;
    EXPECT_NEAR(atThrust[0], 0.0f, 0.25f);
    EXPECT_GT(atThrust[1] - atThrust[0], 1.0f);
    EXPECT_GT(atThrust[2] - atThrust[1], 1.0f);
    EXPECT_GT(after - atThrust[2], 1.0f);
    EXPECT_NEAR(enemy->Position().x, 0.0f, 0.05f);
}

TEST_F(EnemySamuraiSpearTest, EachThrustStrikesTheHeroAgain) {
    Load(kSpear, Vec3(0.0f), Vec3(0.0f, 0.0f, 2.4f));
    std::vector<float> drops;
    float last = PlayerStatus::health;
    for (int budget = world.Frames(6.0); budget > 0 && enemy->Get<EnemySamuraiSpear>()->isAttacking; --budget) {
        world.Frame();
        if (PlayerStatus::health < last) drops.push_back(last - PlayerStatus::health);
        last = PlayerStatus::health;
    }
    ASSERT_FALSE(enemy->Get<EnemySamuraiSpear>()->isAttacking) << "the combo never ended";
    // One hit per thrust, each a fresh overlap of the weapon's volume with the hero.
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_FLOAT_EQ(drops[0], drops[1]);
    EXPECT_FLOAT_EQ(drops[1], drops[2]);
}

}  // namespace
}  // namespace velmora
