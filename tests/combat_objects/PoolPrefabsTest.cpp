// The game's pool prefabs: each fills its pool with its template's copies, carrying the tag the
// hero reacts to; the shots fly off from a spawner and free themselves; the poison lingers and
// frees itself.

#include "combat_objects/EnemyProjectile.h"
#include "combat_objects/ObjectPool.h"
#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "combat_objects/ObjectPoolFireball.h"
#include "combat_objects/ObjectPoolPoison.h"
#include "combat_objects/ObjectPoolShuriken.h"
#include "combat_objects/ObjectPoolVine.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/SetInactiveOverTime.h"
#include "combat_objects/TargetSummonOverTime.h"

namespace velmora::test {
namespace {

struct PrefabRow {
    const char* prefab;
    SceneObject* (*request)();
    std::size_t (*count)();
    const char* dangerousTag;  // on the copy, or on its attack part
};
void PrintTo(const PrefabRow& row, std::ostream* os) { *os << row.prefab; }

template <class P>
SceneObject* Request() {
    return P::SharedInstance ? P::SharedInstance->GetPooledObject() : nullptr;
}
template <class P>
std::size_t Count() {
    return P::SharedInstance ? P::SharedInstance->pooledObjects.size() : 0;
}

const PrefabRow kPrefabs[] = {
    {"pool_fireball", Request<ObjectPoolFireball>, Count<ObjectPoolFireball>, "EnemyBasicAttack"},
    {"pool_shuriken", Request<ObjectPoolShuriken>, Count<ObjectPoolShuriken>, "EnemyBasicAttack"},
    {"pool_boss_shot", Request<ObjectPool>, Count<ObjectPool>, "EnemyEliteAttack"},
    {"pool_arrow", Request<ObjectPoolArrow>, Count<ObjectPoolArrow>, "EnemyBasicAttack"},
    {"pool_vine", Request<ObjectPoolVine>, Count<ObjectPoolVine>, "EnemyBasicAttack"},
    {"pool_explosion", Request<ObjectPoolExplosion>, Count<ObjectPoolExplosion>, "EnemyExplosionAttack"},
    {"pool_poison", Request<ObjectPoolPoison>, Count<ObjectPoolPoison>, "Poison"},
};

// The tag of what hurts: the summoned strike's attack part, else the copy itself.
std::string DangerousTag(SceneObject& copy) {
    if (auto* summon = copy.Get<TargetSummonOverTime>()) return summon->enemyAttack ? summon->enemyAttack->tag : "";
    return copy.tag;
}

class PoolPrefabs : public PoolScene, public ::testing::WithParamInterface<PrefabRow> {};

TEST_P(PoolPrefabs, FillTheirPoolWithCopiesThatCarryTheirTagAndFreeThemselves) {
    const PrefabRow& row = GetParam();
    Load({std::string(R"({"prefab": ")") + row.prefab + R"(", "position": [0, 0, 0]})"});
    world.Frame();
    const std::size_t count = row.count();
    ASSERT_GT(count, 0u);

    // Asks until the pool answers none; a pool that never runs dry is stopped well past its count.
    std::vector<SceneObject*> copies;
    while (copies.size() <= count + 10) {
        SceneObject* c = Fire(row.request(), Vec3(0.0f), EulerRotation(Vec3(0, 90, 0)));
        if (c == nullptr) break;
        copies.push_back(c);
    }
    EXPECT_EQ(copies.size(), count);
    for (SceneObject* c : copies) {
        EXPECT_EQ(c->Parent(), nullptr);
        EXPECT_EQ(DangerousTag(*c), row.dangerousTag);
        if (auto* summon = c->Get<TargetSummonOverTime>()) {
            EXPECT_EQ(summon->enemyAttack->Parent(), c) << "the attack part is the copy's own";
        }
    }
    world.Step(6.0);
    for (SceneObject* c : copies) EXPECT_FALSE(c->IsActiveSelf()) << c->name;
    EXPECT_NE(row.request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Each, PoolPrefabs, ::testing::ValuesIn(kPrefabs),
                         [](const auto& info) { return std::string(info.param.prefab); });

TEST_F(PoolScene, AShotFromASpawnerFliesAlongTheSpawnersFacing) {
    // A goblin's spawner point turned toward -x; the shot leaves along it.
    Load({R"({"prefab": "pool_fireball"})",
          R"({"name": "Spawner", "position": [2, 1, 3], "rotation": [0, -90, 0], "components": []})"});
    world.Frame();
    SceneObject& spawner = Find("Spawner");
    SceneObject* shot =
        Fire(ObjectPoolFireball::SharedInstance->GetPooledObject(), spawner.Position(), spawner.Rotation());
    ASSERT_NE(shot, nullptr);
    const float speed = shot->Get<EnemyProjectile>()->speed;
    world.Step(1.0);
    EXPECT_NEAR(shot->Position().x, 2.0f - speed, 0.3f);
    EXPECT_NEAR(shot->Position().z, 3.0f, 1e-3f);
}

TEST_F(PoolScene, PoisonLeftAtTheHeroHurtsWhileHeStandsInItAndThenGoes) {
    Load(Hero() + std::vector<std::string>{R"({"prefab": "pool_poison"})"});
    world.Frame();
    SceneObject* poison = Fire(ObjectPoolPoison::SharedInstance->GetPooledObject(), Vec3(0.0f));
    ASSERT_NE(poison, nullptr);
    world.Step(1.0);
    const float afterOne = PlayerStatus::health;
    EXPECT_LT(afterOne, 100.0f);
    world.Step(1.0);
    EXPECT_LT(PlayerStatus::health, afterOne) << "it keeps hurting while he stays";
    world.Step(poison->Get<SetInactiveOverTime>()->time - 2.0 + 0.1);
    EXPECT_FALSE(poison->IsActiveSelf());
    const float atEnd = PlayerStatus::health;
    world.Step(1.0);
    EXPECT_EQ(PlayerStatus::health, atEnd);
}

}  // namespace
}  // namespace velmora::test
