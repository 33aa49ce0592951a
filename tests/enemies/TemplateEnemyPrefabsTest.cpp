// The template enemy prefabs: each carries what its class looks up and its animator has every
// parameter the class sets; a scene missing a reference is told about, and nothing crashes.

#include <gtest/gtest.h>

#include <string>

#include "enemies/BasicEnemy.h"
#include "enemies/MeleeEnemyScene.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

// Each prefab is loaded alone into a world of its own, and neither a frame nor a step is run
// before the checks, so they describe what the prefab itself delivers.
TEST(TemplateEnemyPrefabs, EachKindHasItsPartsTagsAndParameters) {
    struct Row {
        const char* prefab;
        const char* weaponTag;
        bool pushable;  // its strike pushes it, so its body is not kinematic
    } rows[] = {
        {"enemy_basic", "EnemyBasicAttack", false}, {"enemy_elite", "EnemyEliteAttack", false},
        {"enemy_wolf", "EnemyBasicAttack", true},   {"enemy_geisha", "EnemyBasicAttack", true},
        {"enemy_soul", "EnemySoulAttack", false},
    };
    // The enemy types are registered once, ahead of the first Load, which has to turn the prefabs'
    // component names into objects.
    RegisterEnemyTypes();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prefab);
        test::TestWorld world;
        world.Load(std::string(R"({"objects": [{"prefab": ")") + row.prefab + R"(", "name": "Enemy"}]})");
        SceneObject* enemy = world.scene().Find("Enemy");
        // An ASSERT here leaves the whole test, so the prefabs after the failing one go unchecked;
        // the trace names the one that stopped it.
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->tag, "Enemy");
        auto* body = enemy->Get<PhysicsBody>();
        ASSERT_NE(body, nullptr);
        // The flag is inverted: pushable true, as for enemy_wolf and enemy_geisha, expects
        // isKinematic false.
        EXPECT_EQ(body->isKinematic, !row.pushable);
        EXPECT_FALSE(body->useGravity);
        EXPECT_FALSE(enemy->Get<Collider>()->isTrigger);
        EXPECT_FALSE(enemy->Get<NavigationAgent>()->canMove);
        auto* anim = enemy->Get<AnimationController>();
        for (const char* p : {"MoveSpeed", "IsDying", "Attack", "Damaged"}) EXPECT_TRUE(anim->HasParameter(p)) << p;
        SceneObject* weapon = enemy->FindChild("Weapon");
        ASSERT_NE(weapon, nullptr);
        // The weapon has to start switched off, or its trigger could overlap the hero before any
        // strike has begun.
        EXPECT_FALSE(weapon->IsActiveSelf());
        EXPECT_EQ(weapon->tag, row.weaponTag);
        EXPECT_TRUE(weapon->Get<Collider>()->isTrigger);
        EXPECT_NE(weapon->Get<PhysicsBody>(), nullptr);
        EXPECT_NE(enemy->FindChild("Blood")->Get<ParticleEffect>(), nullptr);
    }
}

// The log capture is opened before the load, so the error is caught whether it comes from loading
// or from the steps after it. One message has to list both missing references.
TEST(TemplateEnemyPrefabs, MissingTargetIsReportedAndTheEnemyStandsStill) {
    RegisterEnemyTypes();
    test::TestWorld world;
    LogCapture log;
    world.Load(R"({"objects": [{"prefab": "enemy_basic", "name": "Enemy"}]})");
    world.Step(0.5);
    auto* enemy = world.scene().Find("Enemy")->Get<BasicEnemy>();
    EXPECT_FALSE(enemy->IsEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Enemy: BasicEnemy is missing player, rirer"));
}

}  // namespace
}  // namespace velmora
