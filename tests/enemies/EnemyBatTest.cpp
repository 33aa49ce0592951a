// The bat's dodge and stun: sword hits it dodges unless stunned, the magic hit that stuns it,
// its short recovery and the weapon a dodge can leave live, with the real hero and overlaps.

#include <gtest/gtest.h>

#include "enemies/EnemyBat.h"
#include "enemies/MeleeEnemyTypesScene.h"

namespace velmora {
namespace {

const test::MeleeKindRow kBat{"EnemyBat", "enemy_bat", test::MeleeStateOf<EnemyBat>, "Body", 1, 1.0f};

class EnemyBatTest : public ::testing::Test, public test::MeleeEnemyTypesScene {
protected:
    // Stun 3 s, cooldown 0.6 s, live 0.5 + 0.3 s, 1 s after the strike.
    void LoadBat(const Vec3& heroAt) {
        Load(kBat, Vec3(0.0f), heroAt, R"(, "EnemyBat.health": 10)");
        bat = enemy->Get<EnemyBat>();
    }
    void Hit(const char* volume) {
        HitWith(volume);
        Park(volume);
    }

    EnemyBat* bat = nullptr;
};

TEST_F(EnemyBatTest, SwordHitIsDodgedLevelTowardTheTargetAndInterruptsTheStrike) {
    // The hero stands in reach, off to its right and above it (his body has no gravity).
    LoadBat({0.8f, 1.0f, 0.8f});
    ASSERT_TRUE(bat->isAttacking);
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.0));
    // Its strike turned it level toward the hero; turned away again, its dodge turns it back.
    EXPECT_NEAR(enemy->Forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(enemy->Forward().x, enemy->Forward().z, 1e-3f);
    enemy->SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    HitWith("Sword");
    const double hit = GameTime::time;
    EXPECT_EQ(AnimState(), "Dodge");
    EXPECT_FLOAT_EQ(bat->health, 10.0f);
    EXPECT_EQ(Blood(), 0u);
    EXPECT_EQ(HitSounds(), 0);
    EXPECT_NEAR(enemy->Forward().x, enemy->Forward().z, 1e-3f);
    EXPECT_NEAR(enemy->Forward().y, 0.0f, 1e-4f);
    Park("Sword");
    // The strike stopped after its weapon went live leaves the weapon live.
    EXPECT_FALSE(agent->canMove);
    world.Step(0.9);
    EXPECT_TRUE(weapon->IsActiveSelf());
    EXPECT_TRUE(bat->isAttacking);
    // It recovers in 1 s, then strikes anew; that strike's step 4 puts the weapon away.
    ASSERT_TRUE(RunUntil([&] { return !bat->isAttacking; }, 0.2));
    EXPECT_NEAR(GameTime::time - hit, 1.0, 0.05);
    ASSERT_TRUE(RunUntil([&] { return !weapon->IsActiveSelf(); }, 2.0));
    EXPECT_TRUE(bat->isAttacking);
}

TEST_F(EnemyBatTest, MagicStunsItAndSwordsThenHurtItAlike) {
    LoadBat({0.0f, 0.0f, 1.5f});
    ASSERT_TRUE(bat->isAttacking);
    Hit("Magic");
    EXPECT_TRUE(bat->isStunned);
    EXPECT_FLOAT_EQ(bat->health, 7.0f);
    EXPECT_TRUE(anim->GetBool("IsStunned"));
    EXPECT_EQ(AnimState(), "Stunned");
    EXPECT_FALSE(agent->canMove);
    EXPECT_FALSE(weapon->IsActiveSelf());
    // Both sword tags now take 1 x the hero's damage, with blood and a hit sound.
    struct Row {
        const char* volume;
        float healthAfter;
    } rows[] = {{"Sword", 5.0f}, {"EliteSword", 3.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.volume);
        world.Step(0.25);
        const std::uint64_t blood = Blood();
        Hit(row.volume);
        EXPECT_FLOAT_EQ(bat->health, row.healthAfter);
        EXPECT_EQ(Blood(), blood + 3);
    }
    EXPECT_EQ(HitSounds(), 2);
    // The hero stands in reach all along, but a stunned bat neither strikes nor flinches.
    world.Step(1.0);
    EXPECT_FALSE(weapon->IsActiveSelf());
    EXPECT_FALSE(agent->canMove);
    // A magic hit during the stun takes health but does not prolong it.
    Hit("Magic");
    EXPECT_FLOAT_EQ(bat->health, 0.0f);
    ASSERT_TRUE(bat->isDead);
}

TEST_F(EnemyBatTest, StunEndsAfterItsDurationAndAFurtherMagicHitDoesNotProlongIt) {
    LoadBat({0.0f, 0.0f, 30.0f});
    Hit("Magic");
    const double stunned = GameTime::time;
    ASSERT_TRUE(bat->isStunned);
    world.Step(1.5);
    Hit("Magic");
    EXPECT_FLOAT_EQ(bat->health, 4.0f);
    ASSERT_TRUE(RunUntil([&] { return !bat->isStunned; }, 3.0));
    EXPECT_NEAR(GameTime::time - stunned, 3.0, 0.05);
    EXPECT_FALSE(anim->GetBool("IsStunned"));
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
    EXPECT_TRUE(agent->canMove);
}

TEST_F(EnemyBatTest, MagicInsideTheDodgeWindowDoesNotStun) {
    LoadBat({0.0f, 0.0f, 30.0f});
    HitWith("Sword");
    ASSERT_TRUE(bat->isDamaged);
    HitWith("Magic");
    EXPECT_FALSE(bat->isStunned);
    EXPECT_FLOAT_EQ(bat->health, 10.0f);
    // It still bleeds and sounds the magic hit.
    EXPECT_EQ(Blood(), 3u);
    EXPECT_EQ(Sounds().PlayCount("magichit"), 1);
}

TEST_F(EnemyBatTest, HitsAfterTheKillingOneAreIgnoredEntirely) {
    Load(kBat, Vec3(0.0f), Vec3(0.0f, 0.0f, 30.0f), R"(, "EnemyBat.health": 3)");
    const Vec3 body = enemy->Position() + Vec3(0.0f, 1.0f, 0.0f);
    world.scene().Find("Magic")->SetPosition(body);
    world.scene().Find("Magic2")->SetPosition(body);
    ASSERT_TRUE(RunUntil([&] { return enemy->Get<EnemyBat>()->isDead; }, 0.2));
    EXPECT_EQ(Blood(), 3u);
    EXPECT_EQ(Sounds().PlayCount("magichit"), 1);
    EXPECT_EQ(GameControl::levelKillCount, 1);
}

}  // namespace
}  // namespace velmora
