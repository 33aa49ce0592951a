// The treant's two ranges (vines from attackRadius out to aggroDist, the melee blow closer),
// its standing vine attacks, and hits that never interrupt it.

#include <gtest/gtest.h>

#include <string>

#include "combat_objects/ObjectPoolVine.h"
#include "enemies/EnemyTreant.h"
#include "enemies/RangedEnemyScene.h"

namespace velmora {
namespace {

// Loads the treant at a chosen distance from the hero and watches, frame by frame, which attack
// comes out: the weapon object going active for the blow, or a vine taken from the shared pool for
// the ranged one. The tests read the pool, the sound counts and the hero's health as well as the
// treant's own flags.
const test::RangedKind kTreant{"EnemyTreant", "enemy_treant", test::RangedStateOf<EnemyTreant>, false, ""};

class EnemyTreantTest : public ::testing::Test, public test::RangedEnemyScene {
protected:
    // Puts the hero `distance` units along +z. Without `chase`, the default, a row tests the
    // distance it was given.
    void LoadAt(float distance, bool chase = false) {
        Options o;
        o.heroAt = {0.0f, 0.0f, distance};
        o.chase = chase;
        Load(kTreant, o);
        treant = enemy->Get<EnemyTreant>();
        weapon = world.scene().Find("Enemy/Weapon");
    }
    EnemyTreant* treant = nullptr;
    SceneObject* weapon = nullptr;
};

TEST_F(EnemyTreantTest, ChoosesItsAttackByRangeAndSummonsAtExactlyAttackRadius) {
    enum class Choice { Melee, Range, None };
    struct Row {
        float distance;
        Choice choice;
    } rows[] = {
        {2.99f, Choice::Melee},
        {3.0f, Choice::Range},
        {14.0f, Choice::Range},
        {14.01f, Choice::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        LoadAt(row.distance);
        ASSERT_EQ(treant->attackRadius, 3.0f);
        ASSERT_EQ(treant->aggroDist, 14.0f);
        EXPECT_EQ(treant->isAttacking, row.choice != Choice::None);
        // Both flags latch, because the weapon or a vine may be in use for just some of the frames
        // watched.
        bool swung = false, summoned = false;
        for (int n = world.Frames(1.7); n > 0; --n) {
            world.Frame();
            swung = swung || weapon->IsActiveSelf();
            summoned = summoned || InUse<ObjectPoolVine>() > 0;
        }
        EXPECT_EQ(swung, row.choice == Choice::Melee);
        EXPECT_EQ(summoned, row.choice == Choice::Range);
        if (row.choice == Choice::Range) {
            const SceneObject* vine = ObjectPoolVine::SharedInstance->pooledObjects[0];
            EXPECT_LT(glm::distance(vine->Position(), hero->Position()), 0.01f);
        }
        EXPECT_EQ(Sounds().PlayCount("treantattack"), row.choice == Choice::Melee ? 1 : 0);
    }
}

TEST_F(EnemyTreantTest, KeepsPlacingVinesAtTheTargetWithoutWalkingCloser) {
    LoadAt(8.0f, true);
    const Vec3 stood = enemy->Position();
    // Counts the frames in which the number of vines in use rises, so a vine going back to the
    // pool does not count as a placement.
    int placed = 0, inUse = 0;
    for (int n = world.Frames(8.5); n > 0; --n) {
        world.Frame();
        const int now = InUse<ObjectPoolVine>();
        placed += now > inUse ? 1 : 0;
        inUse = now;
        EXPECT_LT(glm::distance(enemy->Position(), stood), 0.05f);
    }
    // One range attack every rangeAttackCooldown + rangeAttackDuration + nextRangeAttackDuration.
    EXPECT_EQ(placed, 2);
    // The hero is never moved, so the vines placed where he stands must reach him.
    EXPECT_LT(PlayerStatus::health, 100.0f);
}

TEST_F(EnemyTreantTest, HitsTakeHealthButNeitherStopTheBlowNorShowDamagedWhileAttacking) {
    LoadAt(2.0f);
    ASSERT_TRUE(treant->isAttacking);
    world.Step(0.5);
    HitWith("Sword");
    Park("Sword");
    EXPECT_FLOAT_EQ(treant->health, 6.0f);
    EXPECT_NE(AnimState(), "Damaged");
    EXPECT_TRUE(treant->isAttacking);
    // The blow still lands on time: attackCooldown, then the 0.5 s lead-in.
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.2));
    // The expected time is absolute, not measured from a noted start, so it relies on the attack
    // beginning as the scene's clock starts. A blow restarted by the hit at 0.5 s would come too
    // late.
    EXPECT_NEAR(GameTime::time, treant->attackCooldown + 0.5, 0.05);
    EXPECT_TRUE(world.scene().Find("Enemy/Shockwave")->Get<ParticleEffect>()->IsPlaying());
    EXPECT_EQ(Sounds().PlayCount("treantattack"), 1);
}

}  // namespace
}  // namespace velmora
