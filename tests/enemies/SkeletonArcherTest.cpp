// The skeleton archer's departures: the arrow in hand while it draws, the pooled arrow strike
// placed where the target stands when it lets go, a shot skipped when the pool has nothing to
// give, and a hit during the draw that puts the arrow away and cancels the shot. Real pool,
// real arrow strike prefab, real hero.

#include <gtest/gtest.h>

#include "enemies/SkeletonScene.h"

namespace velmora {
namespace {

class SkeletonArcherTest : public test::SkeletonScene {
protected:
    bool ArrowInHand() { return world.scene().Find("Skeleton/Arrow")->IsActiveInScene(); }
};

TEST_F(SkeletonArcherTest, TheArrowStrikeLandsWhereTheTargetStandsWhenItLetsGo) {
    // 8 units from the hero, attackRadius 9: the shot begins in the first frame.
    Load(test::kArcher, {0.0f, 0.0f, 8.0f}, 180.0f);
    ASSERT_TRUE(Archer().isAttacking);
    EXPECT_FALSE(agent->canMove);
    EXPECT_FALSE(ArrowInHand());
    // attackCooldown 0.5 s: the draw, with the arrow in hand.
    ASSERT_TRUE(RunUntil([&] { return ArrowInHand(); }, 0.6));
    const double drawAt = GameTime::time;
    EXPECT_EQ(StrikesOut(), 0);
    // The hero steps aside while it draws.
    const Vec3 moved{3.0f, 0.0f, 1.0f};
    world.Step(0.4);
    hero->SetPosition(moved);
    // attackDuration 1 s: the arrow leaves the hand and the strike appears at his new place.
    ASSERT_TRUE(RunUntil([&] { return !ArrowInHand(); }, 0.7));
    EXPECT_NEAR(GameTime::time - drawAt, 1.0, 0.04);
    ASSERT_EQ(StrikesOut(), 1);
    const Vec3 at = FirstStrikeOut()->Position();
    EXPECT_NEAR(glm::distance(at, hero->Position()), 0.0f, 0.05f)
        << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
    // He stays on the marked spot: the strike's arrow comes down on him.
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus::health < 100.0f; }, 2.0));
    EXPECT_FLOAT_EQ(PlayerStatus::health, 92.5f);
}

TEST_F(SkeletonArcherTest, WithNoFreeStrikeTheShotIsSkippedAndTheArcherGoesOn) {
    struct Row {
        int poolSize;
        int strikes;
    } rows[] = {{1, 1}, {0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE("a pool of " + std::to_string(row.poolSize));
        arrowPoolSize = row.poolSize;
        Load(test::kArcher, {0.0f, 0.0f, 8.0f}, 180.0f);
        world.Step(1.6);
        EXPECT_EQ(StrikesOut(), row.strikes);
        // It waits nextAttackDuration (1.5 s) and draws again.
        ASSERT_TRUE(RunUntil([&] { return !Archer().isAttacking; }, 1.6));
        ASSERT_TRUE(RunUntil([&] { return ArrowInHand(); }, 0.7)) << "the second draw";
    }
}

TEST_F(SkeletonArcherTest, WithoutAnyArrowPoolInTheSceneItStillDrawsAndWaits) {
    Load(test::kArcher, {0.0f, 0.0f, 8.0f}, 180.0f);
    world.scene().Find("ArrowPool")->SetActive(false);
    world.scene().Destroy(*world.scene().Find("ArrowPool"));
    world.Frame();
    ASSERT_EQ(ObjectPoolArrow::SharedInstance, nullptr);
    world.Step(1.6);
    EXPECT_FALSE(ArrowInHand());
    ASSERT_TRUE(RunUntil([&] { return !Archer().isAttacking; }, 1.6));
    ASSERT_TRUE(RunUntil([&] { return ArrowInHand(); }, 0.7));
}

TEST_F(SkeletonArcherTest, AHitDuringTheDrawPutsTheArrowAwayAndCancelsTheShot) {
    Load(test::kArcher, {0.0f, 0.0f, 8.0f}, 180.0f, "Hero", R"(, "SkeletonArcher.health": 10)");
    ASSERT_TRUE(RunUntil([&] { return ArrowInHand(); }, 0.6));
    HitWith({"Sword"});
    EXPECT_FLOAT_EQ(Archer().health, 8.0f);
    world.Frame();
    EXPECT_FALSE(ArrowInHand());
    EXPECT_FALSE(agent->canMove);
    Park("Sword");
    // The shot would have gone 1 s after the draw began: nothing comes.
    world.Step(1.5);
    EXPECT_EQ(StrikesOut(), 0);
    EXPECT_TRUE(Archer().isAttacking) << "the stopped shot keeps the flag until the recovery ends";
    // After the 2 s recovery it takes aim again.
    ASSERT_TRUE(RunUntil([&] { return !Archer().coroAfterDamaged; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return ArrowInHand(); }, 0.7));
}

}  // namespace
}  // namespace velmora
