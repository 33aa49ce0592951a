// The bee's departures: the sting's lunge that grows with the distance to the target, the body
// collider that turns solid for good, and the sting volume that a hit leaves live.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyBee.h"
#include "enemies/RangedEnemyScene.h"

namespace velmora {
namespace {

const test::RangedKind kBee{"EnemyBee", "enemy_bee", test::RangedStateOf<EnemyBee>, true, ""};

class EnemyBeeTest : public ::testing::Test, public test::RangedEnemyScene {
protected:
    void LoadAt(const Vec3& heroAt, const std::string& extra = "", const std::string& set = "") {
        Options o;
        o.heroAt = heroAt;
        o.extra = extra;
        o.set = R"(, "EnemyBee.health": 10)" + set;  // outlives a hit
        Load(kBee, o);
        bee = enemy->Get<EnemyBee>();
        sting = world.scene().Find("Enemy/Sting");
    }
    EnemyBee* bee = nullptr;
    SceneObject* sting = nullptr;
};

TEST_F(EnemyBeeTest, LungeAddsFifteenTimesTheDistanceAndCarriesTheStingIntoTheHero) {
    struct Row {
        float distance;
        float addedSpeed;
    } rows[] = {{2.0f, 30.0f}, {4.0f, 60.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        LoadAt({0.0f, 0.0f, row.distance});
        ASSERT_TRUE(bee->isAttacking);
        const double lead = TimeUntil([&] { return sting->IsActiveSelf(); }, 1.0);
        EXPECT_NEAR(lead, bee->attackCooldown, 0.02);
        // Read before any physics step has damped it.
        EXPECT_NEAR(glm::dot(body->Velocity(), enemy->Forward()), row.addedSpeed, 0.01f);
        EXPECT_EQ(Sounds().PlayCount("sting"), 1);
        world.Step(0.5);
        // The push fades by damping after carrying the bee (a trigger volume, through the hero)
        // about as far as its target was.
        const float travelled = enemy->Position().z;
        EXPECT_GT(travelled, 0.8f * row.distance);
        EXPECT_LT(travelled, 1.4f * row.distance);
        EXPECT_LT(PlayerStatus::health, 100.0f);
        EXPECT_FALSE(sting->IsActiveSelf());
    }
}

TEST_F(EnemyBeeTest, ColliderTurnsSolidOnTheBorderOrAfterARecoveryAndStaysSo) {
    enum class Event { Border, Obstacle, HitRecovered, HitRecovering };
    struct Row {
        Event event;
        bool solid;
    } rows[] = {
        {Event::Border, true},
        {Event::Obstacle, false},
        {Event::HitRecovered, true},
        {Event::HitRecovering, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.event));
        // The hero is in sight but beyond the sting's reach.
        LoadAt({0.0f, 0.0f, 10.0f}, Box("Edge", "Border", {kFar, 1.0f, kFar}, Vec3(2.0f)) +
                                        Box("Rock", "Obstacle", {-kFar, 1.0f, kFar}, Vec3(2.0f)));
        ASSERT_TRUE(coll->isTrigger);
        switch (row.event) {
            case Event::Border:
            case Event::Obstacle:
                world.scene().Find(row.event == Event::Border ? "Edge" : "Rock")->SetPosition({0.0f, 1.0f, 0.0f});
                world.Step(0.1);
                break;
            case Event::HitRecovered:
            case Event::HitRecovering:
                HitWith("Sword");
                Park("Sword");
                world.Step(row.event == Event::HitRecovered ? 2.1 : 1.5);
                break;
        }
        EXPECT_EQ(!coll->isTrigger, row.solid);
        if (!row.solid) continue;
        world.Step(1.0);
        EXPECT_TRUE(!coll->isTrigger);
    }
}

TEST_F(EnemyBeeTest, StingCutShortByAHitStaysLive) {
    LoadAt({0.0f, 0.0f, 3.0f}, "", R"(, "EnemyBee.attackDuration": 1.0)");
    ASSERT_TRUE(RunUntil([&] { return sting->IsActiveSelf(); }, 1.0));
    world.Step(0.4);  // the lunge has come to rest
    HitWith("Sword");
    Park("Sword");
    // Neither the damage window nor the recovery puts it away.
    world.Step(1.8);
    EXPECT_TRUE(bee->coroAfterDamaged);
    EXPECT_TRUE(sting->IsActiveSelf());
}

}  // namespace
}  // namespace velmora
