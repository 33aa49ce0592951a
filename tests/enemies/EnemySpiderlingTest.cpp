// The spiderling's own rules: the poison it leaves from the pool when it dies, no kill count,
// and re-arming a dead spiderling with SetObject, in headless scenes with the real hero.

#include <gtest/gtest.h>

#include "combat_objects/ObjectPoolPoison.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/MeleeEnemyTypesScene.h"

namespace velmora {
namespace {

const test::MeleeKindRow kSpiderling{
    "EnemySpiderling", "enemy_spiderling", test::MeleeStateOf<EnemySpiderling>, "", 0, 2.0f};

class EnemySpiderlingTest : public ::testing::Test, public test::MeleeEnemyTypesScene {
protected:
    // The spiderling at (3, 0, 0) with 2 health, the hero far off; `extra` objects.
    void LoadSpiderling(const std::string& extra) {
        Load(kSpiderling, Vec3(3.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 40.0f), R"(, "EnemySpiderling.health": 2)", extra);
        spiderling = enemy->Get<EnemySpiderling>();
    }
    void Kill() {
        HitWith("Magic");
        Park("Magic");
        ASSERT_TRUE(spiderling->isDeadTrigger);
    }
    // Moves the dead spiderling, activates it and re-arms it, as the third boss does.
    void Revive(const Vec3& at) {
        enemy->SetPosition(at);
        enemy->SetActive(true);
        spiderling->SetObject();
    }
    std::vector<SceneObject*> ActivePoison() {
        std::vector<SceneObject*> active;
        for (SceneObject* copy : ObjectPoolPoison::SharedInstance->pooledObjects)
            if (copy->IsActiveInScene()) active.push_back(copy);
        return active;
    }

    EnemySpiderling* spiderling = nullptr;
};

TEST_F(EnemySpiderlingTest, DeathLeavesPoisonWhereItStoodAndCountsNoKill) {
    LoadSpiderling(PoisonPool(2));
    ASSERT_NE(ObjectPoolPoison::SharedInstance, nullptr);
    Kill();
    EXPECT_EQ(GameControl::levelKillCount, 0);
    const auto poison = ActivePoison();
    ASSERT_EQ(poison.size(), 1u);
    EXPECT_EQ(poison[0], ObjectPoolPoison::SharedInstance->pooledObjects[0]);
    EXPECT_LT(glm::distance(poison[0]->Position(), Vec3(3.0f, 0.0f, 0.0f)), 1e-4f);
    // The poison is the pool's real hazard: the hero standing in it loses health.
    hero->SetPosition({3.0f, 0.0f, 0.0f});
    world.Step(1.0);
    EXPECT_LT(PlayerStatus::health, 100.0f);
    EXPECT_EQ(GameControl::levelKillCount, 0);
}

TEST_F(EnemySpiderlingTest, WithoutFreePoisonItDiesAsUsual) {
    struct Row {
        const char* what;
        std::string extra;
    } rows[] = {{"no pool", ""}, {"an empty pool", PoisonPool(0)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LoadSpiderling(row.extra);
        Kill();
        EXPECT_TRUE(anim->GetBool("IsDying"));
        EXPECT_FALSE(coll->IsEnabled());
        ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 3.1));
        EXPECT_EQ(GameControl::levelKillCount, 0);
    }
}

TEST_F(EnemySpiderlingTest, ReArmedAfterRemovalItChasesAtOnceAndCanDieAgain) {
    LoadSpiderling(PoisonPool(2));
    hero->SetPosition({0.0f, 0.0f, 9.0f});  // seen before it dies
    world.Frame();
    ASSERT_TRUE(spiderling->isPlayerOnSight);
    hero->SetPosition({0.0f, 0.0f, 40.0f});
    world.Frame();
    Kill();
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 3.1));

    // The hero is now beyond its sight distance: it chases anyway.
    Revive({0.0f, 0.0f, 20.0f});
    EXPECT_FLOAT_EQ(spiderling->GetHealth(), 10.0f);
    EXPECT_FALSE(spiderling->isDead);
    EXPECT_FALSE(anim->GetBool("IsDying"));
    EXPECT_TRUE(agent->IsEnabled());
    EXPECT_TRUE(agent->canMove);
    EXPECT_TRUE(coll->IsEnabled());
    world.Step(1.0);
    EXPECT_TRUE(enemy->IsActiveSelf());
    EXPECT_GT(enemy->Position().z, 22.0f);
    EXPECT_NE(AnimState(), "Dying");

    // It takes hits again and dies again, leaving poison where it now stands.
    for (const char* v : {"Magic", "EliteSword", "Magic"}) {
        HitWith(v);
        Park(v);
        world.Step(0.25);
    }
    EXPECT_FLOAT_EQ(spiderling->GetHealth(), 0.0f);
    ASSERT_TRUE(spiderling->isDeadTrigger);
    bool poisonHere = false;
    for (SceneObject* p : ActivePoison()) poisonHere |= glm::distance(p->Position(), enemy->Position()) < 1e-4f;
    EXPECT_TRUE(poisonHere);
    EXPECT_EQ(GameControl::levelKillCount, 0);
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 3.1));
}

TEST_F(EnemySpiderlingTest, ReArmedBeforeItsRemovalItStays) {
    LoadSpiderling(PoisonPool(2));
    Kill();
    world.Step(1.0);
    ASSERT_TRUE(enemy->IsActiveSelf());
    // Re-armed while the removal of its first death still waits: it is not switched off.
    Revive({6.0f, 0.0f, 0.0f});
    world.Step(3.0);
    EXPECT_TRUE(enemy->IsActiveSelf());
    EXPECT_FALSE(spiderling->isDead);
    // Its next death removes it 3 s after that death.
    GameControl::playerAttackDamage = 10.0f;
    HitWith("Sword");
    Park("Sword");
    ASSERT_TRUE(spiderling->isDeadTrigger);
    const double died = GameTime::time;
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 3.2));
    EXPECT_NEAR(GameTime::time - died, 3.0, 0.05);
}

}  // namespace
}  // namespace velmora
