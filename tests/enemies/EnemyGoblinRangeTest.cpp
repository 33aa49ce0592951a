// The goblin mage's fireball: taken from the pool, sent from its spawner point on time, and
// hurting the real hero; an empty pool skips the throw but not the time.

#include <gtest/gtest.h>

#include <string>

#include "combat_objects/ObjectPoolFireball.h"
#include "enemies/EnemyGoblinRange.h"
#include "enemies/RangedEnemyScene.h"

namespace velmora {
namespace {

const test::RangedKind kGoblin{"EnemyGoblinRange", "enemy_goblin_range", test::RangedStateOf<EnemyGoblinRange>, true,
                               ""};

class EnemyGoblinRangeTest : public ::testing::Test, public test::RangedEnemyScene {
protected:
    void LoadWithPool(int amount) {
        Options o;
        o.heroAt = {0.0f, 0.0f, 6.0f};
        Load(kGoblin, o);
        goblin = enemy->Get<EnemyGoblinRange>();
        // The prefab pool's size, changed before anything asks it.
        ObjectPoolFireball::SharedInstance->amountToPool = amount;
    }
    EnemyGoblinRange* goblin = nullptr;
};

TEST_F(EnemyGoblinRangeTest, FireballLeavesTheSpawnerAfterTheWindUpAndHurtsTheHero) {
    LoadWithPool(10);
    ASSERT_TRUE(goblin->isAttacking);
    const double thrown = TimeUntil([&] { return InUse<ObjectPoolFireball>() == 1; }, 2.0);
    EXPECT_NEAR(thrown, goblin->attackCooldown + goblin->attackDuration, 0.03);
    SceneObject* fireball = ObjectPoolFireball::SharedInstance->pooledObjects[0];
    ASSERT_TRUE(fireball->IsActiveInScene());
    const SceneObject* spawner = world.scene().Find("Enemy/AttackSpawner");
    EXPECT_LT(glm::distance(fireball->Position(), spawner->Position()), 0.2f);
    EXPECT_GT(glm::dot(fireball->Forward(), spawner->Forward()), 0.999f);
    EXPECT_GT(glm::dot(fireball->Forward(), Vec3(0.0f, 0.0f, 1.0f)), 0.99f);  // at the hero
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus::health < 100.0f; }, 1.5));
}

TEST_F(EnemyGoblinRangeTest, EmptyPoolSkipsTheThrowButTheAttackTakesItsTime) {
    struct Row {
        int amount;
        bool hurts;
    } rows[] = {{10, true}, {0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount);
        LoadWithPool(row.amount);
        const double took = TimeUntil([&] { return !goblin->isAttacking; }, 4.0);
        EXPECT_NEAR(took, goblin->attackCooldown + goblin->attackDuration + goblin->nextAttackDuration, 0.03);
        EXPECT_EQ(PlayerStatus::health < 100.0f, row.hurts);
        EXPECT_TRUE(agent->canMove);
        EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
    }
}

}  // namespace
}  // namespace velmora
