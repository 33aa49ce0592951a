// The ninja's two throws from the shuriken pool and its teleport to one of its three places; a
// hit between the throws cancels the rest.

#include <gtest/gtest.h>

#include <string>

#include "combat_objects/ObjectPoolShuriken.h"
#include "enemies/EnemyNinja.h"
#include "enemies/RangedEnemyScene.h"

namespace velmora {
namespace {

const test::RangedKind kNinja{"EnemyNinja", "enemy_ninja", test::RangedStateOf<EnemyNinja>, true,
                              R"(, "EnemyNinja.teleportLocations": ["Place0", "Place1", "Place2"])"};

class EnemyNinjaTest : public ::testing::Test, public test::RangedEnemyScene {
protected:
    // Callers may load repeatedly within one test: `ninja` is fetched again after each load, so a
    // pointer kept from an earlier pass must not be used. The hero stands 6 units along +z, which
    // is why the throws are checked against that axis.
    void LoadNinja(const std::string& set = "") {
        Options o;
        o.heroAt = {0.0f, 0.0f, 6.0f};
        o.extra = test::NinjaPlaces();
        o.set = set;
        Load(kNinja, o);
        ninja = enemy->Get<EnemyNinja>();
    }
    // Gives the index of the first place within 0.3 units of the enemy, or -1 when it is at none,
    // so callers test for `>= 0` rather than for nonzero: index 0 is a valid landing.
    int AtPlace() const {
        for (int k = 0; k < 3; ++k)
            if (glm::distance(enemy->Position(), test::kTeleportPlaces[k]) < 0.3f) return k;
        return -1;
    }
    std::uint64_t Smoke() { return world.scene().Find("Enemy/Smoke")->Get<ParticleEffect>()->EmittedCount(); }
    EnemyNinja* ninja = nullptr;
};

TEST_F(EnemyNinjaTest, ThrowsTwiceThenTeleportsToOneOfItsThreePlaces) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        LoadNinja();
        // Seeded after the load and before any throw, so each pass repeats the same draws. The
        // test accepts whichever place comes up.
        Random::Seed(seed);
        ASSERT_TRUE(ninja->isAttacking);
        const float cd = ninja->attackCooldown, wind = ninja->attackDuration, after = ninja->nextAttackDuration;
        // Each TimeUntil counts from its own call, so these checks measure successive legs of one
        // attack and their order matters. The second leg starts at the first throw, hence the
        // added `after`.
        EXPECT_NEAR(TimeUntil([&] { return InUse<ObjectPoolShuriken>() == 1; }, 2.0), cd + wind, 0.03);
        EXPECT_NEAR(TimeUntil([&] { return InUse<ObjectPoolShuriken>() == 2; }, 3.0), after + cd + wind, 0.03);
        // The lowest free copies, each sent from the spawner toward the hero.
        for (SceneObject* s : {ObjectPoolShuriken::SharedInstance->pooledObjects[0],
                               ObjectPoolShuriken::SharedInstance->pooledObjects[1]}) {
            EXPECT_TRUE(s->IsActiveInScene());
            EXPECT_GT(glm::dot(s->Forward(), Vec3(0.0f, 0.0f, 1.0f)), 0.99f);
        }
        EXPECT_NEAR(TimeUntil([&] { return Smoke() == 1; }, 2.0), after, 0.03);
        EXPECT_EQ(Sounds().PlayCount("teleport"), 1);
        // The smoke precedes the jump: the enemy is still away from all places here and arrives
        // 0.5 s later.
        EXPECT_EQ(AtPlace(), -1);
        EXPECT_NEAR(TimeUntil([&] { return AtPlace() >= 0; }, 2.0), 0.5, 0.03);
        EXPECT_TRUE(ninja->isAttacking);
        EXPECT_FALSE(agent->canMove);
        EXPECT_NEAR(TimeUntil([&] { return !ninja->isAttacking; }, 3.0), ninja->finalAttackDuration, 0.03);
        EXPECT_TRUE(agent->canMove);
        EXPECT_LT(PlayerStatus::health, 100.0f);
    }
}

TEST_F(EnemyNinjaTest, HitBetweenTheThrowsCancelsTheSecondThrowAndTheTeleport) {
    LoadNinja();
    ASSERT_TRUE(RunUntil([&] { return InUse<ObjectPoolShuriken>() == 1; }, 2.0));
    world.Step(0.2);
    HitWith("Sword");
    Park("Sword");
    // Taken after the hit, so only movement during the recovery counts against the 0.05 limit.
    const Vec3 stood = enemy->Position();
    // Long enough for the second throw and the jump to have come; the recovery still holds it.
    world.Step(1.9);
    EXPECT_EQ(ObjectPoolShuriken::SharedInstance->pooledObjects[1]->IsActiveInScene(), false);
    EXPECT_EQ(Smoke(), 0u);
    EXPECT_EQ(Sounds().PlayCount("teleport"), 0);
    EXPECT_LT(glm::distance(enemy->Position(), stood), 0.05f);
}

TEST_F(EnemyNinjaTest, EmptyPoolSkipsTheThrowsButTheAttackTakesItsTime) {
    for (const int amount : {12, 0}) {
        SCOPED_TRACE(amount);
        LoadNinja();
        // Must follow the load, which provides this pass's pool, and precede the first throw.
        ObjectPoolShuriken::SharedInstance->amountToPool = amount;
        const double took = TimeUntil([&] { return !ninja->isAttacking; }, 8.0);
        const float n = ninja->nextAttackDuration, cd = ninja->attackCooldown, w = ninja->attackDuration;
        // Two rounds of cooldown, wind-up and pause, then 0.5 s from smoke to jump, then the final
        // wait.
        EXPECT_NEAR(took, cd + w + n + cd + w + n + 0.5 + ninja->finalAttackDuration, 0.05);
        EXPECT_GE(AtPlace(), 0);
        // Two arguments, despite the spacing: whether the hero was hurt, and whether the pool had
        // any shuriken. For 12 both are true, for 0 both false.
        EXPECT_EQ(PlayerStatus::health<100.0f, amount> 0);
    }
}

}  // namespace
}  // namespace velmora
