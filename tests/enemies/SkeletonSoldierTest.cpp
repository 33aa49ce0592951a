// The skeleton soldier's departures: the guard raised by the hero in its front detector, sword
// hits blocked from the front, strikes only from its guard with a lunge, the guard kept up for
// blockingCooldown after the hero leaves, and a soldier aimed at the companion never striking.
// Real overlaps, real navigation, the real hero prefab.

#include <gtest/gtest.h>

#include "enemies/PlayerDetector.h"
#include "enemies/SkeletonScene.h"

namespace velmora {
namespace {

class SkeletonSoldierTest : public test::SkeletonScene {
protected:
    bool GuardUp() { return anim->GetBool("IsBlocking"); }
    bool WeaponOut() { return world.scene().Find("Skeleton/Weapon")->IsActiveInScene(); }
};

// Facing the hero at 1.6 units, aimed at him: he stands in the detector. Facing away and aimed
// at the far post: he stands behind it, out of the detector, and it never turns to him.
TEST_F(SkeletonSoldierTest, SwordHitsAreBlockedWhileTheHeroIsInFrontAndMagicNeverIs) {
    struct Row {
        const char* volume;
        bool heroInFront;
        float lost;  // health taken from 4
        int blocks;  // block sounds
        int blood;   // particles
    } rows[] = {
        {"Sword", true, 0.0f, 1, 0},  {"EliteSword", true, 0.0f, 1, 0},  {"Magic", true, 3.0f, 0, 3},
        {"Sword", false, 2.0f, 0, 3}, {"EliteSword", false, 4.0f, 0, 3},  // exactly 0 kills
        {"Magic", false, 3.0f, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.volume) + (row.heroInFront ? " with the hero in front" : " from behind"));
        Load(test::kSoldier, {0.0f, 0.0f, 1.6f}, row.heroInFront ? 180.0f : 0.0f, row.heroInFront ? "Hero" : "Post");
        world.Step(0.1);
        ASSERT_EQ(world.scene().Find("Skeleton/PlayerDetector")->Get<PlayerDetector>()->isInFront, row.heroInFront);
        HitWith({row.volume});
        EXPECT_FLOAT_EQ(Soldier().health, 4.0f - row.lost);
        EXPECT_EQ(Sounds().PlayCount("block"), row.blocks);
        EXPECT_EQ(Blood(), static_cast<std::uint64_t>(row.blood));
        EXPECT_EQ(Soldier().isDamaged, row.lost > 0.0f) << "a blocked hit opens no damage window";
        EXPECT_EQ(Soldier().isDead, row.lost >= 4.0f);
        const bool sword = std::string(row.volume) != "Magic";
        EXPECT_EQ(HitSounds(), sword && !row.heroInFront ? 1 : 0);
        EXPECT_EQ(Sounds().PlayCount("magichit"), sword ? 0 : 1);
    }
}

TEST_F(SkeletonSoldierTest, TheHerosOwnSwingIsBlockedFromTheFrontAndWoundsFromBehind) {
    for (const bool inFront : {true, false}) {
        SCOPED_TRACE(inFront ? "in front" : "behind");
        Load(test::kSoldier, {0.0f, 0.0f, 1.6f}, inFront ? 180.0f : 0.0f, inFront ? "Hero" : "Post");
        PlayerController::combatType = CombatType::OneHandSword;
        world.Step(0.1);
        hero->Get<PlayerController>()->Attack();
        world.Step(0.1);
        EXPECT_FLOAT_EQ(Soldier().health, inFront ? 4.0f : 2.0f);
        EXPECT_EQ(Sounds().PlayCount("block"), inFront ? 1 : 0);
        EXPECT_EQ(AnimState() == "Damaged", !inFront) << AnimState();
    }
}

TEST_F(SkeletonSoldierTest, ItStrikesOnlyFromItsGuardAndEveryStrikeLowersIt) {
    Load(test::kSoldier, {0.0f, 0.0f, 1.6f}, 180.0f);
    // The detector sees the hero at the next physics step: the guard rises, the soldier stands.
    ASSERT_TRUE(RunUntil([&] { return GuardUp(); }, 0.1));
    EXPECT_FALSE(agent->canMove);
    EXPECT_TRUE(Soldier().isAttacking) << "in range with the guard up: the strike begins at once";
    const double guardAt = GameTime::time;

    // attackCooldown (0.6 s), then the swing's 0.5 s lead-in: the weapon comes out with a lunge.
    ASSERT_TRUE(RunUntil([&] { return WeaponOut(); }, 1.3));
    EXPECT_NEAR(GameTime::time - guardAt, 1.1, 0.04);
    EXPECT_TRUE(GuardUp()) << "it swings from its guard";
    EXPECT_EQ(Sounds().PlayCount("enemyattack"), 1);
    const Vec3 before = skeleton->Position();
    world.Step(0.1);
    EXPECT_LT(skeleton->Position().z, before.z) << "the lunge carries it toward the hero";
    EXPECT_FLOAT_EQ(PlayerStatus::health, 92.5f) << "the real weapon volume hit the hero once";

    // The weapon goes in after attackDuration; after nextAttackDuration the guard drops for a
    // frame and rises again while the hero stays in front and in range.
    ASSERT_TRUE(RunUntil([&] { return !WeaponOut(); }, 0.4));
    ASSERT_TRUE(RunUntil([&] { return !GuardUp(); }, 1.2));
    EXPECT_FALSE(Soldier().isAttacking);
    world.Frame();
    EXPECT_TRUE(GuardUp());
    EXPECT_TRUE(Soldier().isAttacking) << "and strikes again";
}

TEST_F(SkeletonSoldierTest, TheGuardStaysUpForBlockingCooldownAfterTheHeroLeavesEvenIfHeComesBack) {
    for (const bool comesBack : {false, true}) {
        SCOPED_TRACE(comesBack ? "the hero comes back" : "the hero stays away");
        // In the detector but beyond attackRadius: it guards without striking.
        Load(test::kSoldier, {0.0f, 0.0f, 2.0f}, 180.0f);
        ASSERT_TRUE(RunUntil([&] { return GuardUp(); }, 0.1));
        world.Step(0.2);
        ASSERT_FALSE(Soldier().isAttacking);
        hero->SetPosition({0.0f, 0.0f, -8.0f});
        const double left = GameTime::time;
        if (comesBack) {
            world.Step(0.5);
            hero->SetPosition({0.0f, 0.0f, 0.0f});
        }
        ASSERT_TRUE(RunUntil([&] { return !GuardUp(); }, 1.5));
        // blockingCooldown is 1 s; the detector notices the leaving at the next physics step.
        EXPECT_NEAR(GameTime::time - left, 1.0, 0.05);
        EXPECT_TRUE(agent->canMove);
        EXPECT_FLOAT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
        world.Frame();
        EXPECT_EQ(GuardUp(), comesBack) << "the guard rises again in the next frame only for the hero";
    }
}

TEST_F(SkeletonSoldierTest, ASoldierAimedAtTheCompanionFollowsHerWithoutEverStriking) {
    Load(test::kSoldier, {4.0f, 0.0f, 10.0f}, 0.0f, "Vezevad", "",
         R"(, {"name": "VezevadTarget", "position": [0, 0, 10]},
              {"prefab": "companion", "name": "Vezevad", "position": [0, 0, 10], "set": {
                  "NavigationTargetSetter.target": "VezevadTarget", "VezevadController.rirer": "Hero"}})");
    bool everGuarded = false, everStruck = false;
    for (int n = world.Frames(5.0); n > 0; --n) {
        world.Frame();
        everGuarded = everGuarded || GuardUp();
        everStruck = everStruck || WeaponOut() || Soldier().isAttacking;
    }
    EXPECT_TRUE(Soldier().isPlayerOnSight);
    EXPECT_LT(glm::distance(skeleton->Position(), world.scene().Find("Vezevad")->Position()), 1.8f)
        << "it walked up to her";
    EXPECT_FALSE(everGuarded);
    EXPECT_FALSE(everStruck);
}

}  // namespace
}  // namespace velmora
