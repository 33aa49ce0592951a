// The pooled shot: straight flight at constant speed, its lifetime per flight, the obstacle
// that stops it ("Obstacle", singular), the hero it passes through, restarts on reactivation
// and pauses.

#include <cmath>

#include "combat_objects/EnemyProjectile.h"
#include "combat_objects/ObjectPoolFireball.h"
#include "combat_objects/PoolScenes.h"

namespace velmora::test {
namespace {

// A pool of two shots of speed 6 and lifetime 2, as a goblin's fireballs.
std::vector<std::string> ShotPool() {
    return {
        R"({"name": "Shot", "tag": "EnemyBasicAttack", "active": false, "components": [
                 {"type": "PhysicsBody", "useGravity": false, "freezeRotation": true},
                 {"type": "Collider", "shape": "sphere", "radius": 0.3, "isTrigger": true},
                 {"type": "EnemyProjectile", "speed": 6, "time": 2}]})",
        R"({"name": "Pool", "components": [{"type": "ObjectPoolFireball", "objectToPool": "Shot", "amountToPool": 2}]})"};
}

// A wall across the +x flight path at x = `x`.
std::string Wall(const std::string& tag, float x) {
    return R"({"name": "Wall", "tag": ")" + tag + R"(", "position": )" + Vec(x, 1, 0) +
           R"(, "components": [{"type": "Collider", "size": [0.5, 4, 4]}]})";
}

const Quat kFacingX = EulerRotation(Vec3(0, 90, 0));

class EnemyProjectileTest : public PoolScene {
protected:
    SceneObject* Shoot(float x = 0.0f) {
        return Fire(ObjectPoolFireball::SharedInstance->GetPooledObject(), Vec3(x, 1, 0), kFacingX);
    }
};

TEST_F(EnemyProjectileTest, FliesStraightAlongItsForwardAtItsSpeedEvenAfterABump) {
    Load(ShotPool());
    world.Frame();
    SceneObject* shot = Shoot();
    ASSERT_NE(shot, nullptr);
    world.Step(1.0);
    EXPECT_NEAR(shot->Position().x, 6.0f, 0.25f);
    EXPECT_NEAR(shot->Position().z, 0.0f, 1e-3f);

    // A bump sideways is undone in the next frame.
    shot->Get<PhysicsBody>()->SetVelocity(Vec3(0, 0, 20));
    world.Frame();
    const Vec3 v = shot->Get<PhysicsBody>()->Velocity();
    EXPECT_NEAR(v.x, 6.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(EnemyProjectileTest, FreesItselfAfterItsTime) {
    struct Row {
        float time;
    };
    for (Row row : {Row{0.5f}, Row{1.0f}, Row{2.0f}}) {
        SCOPED_TRACE(row.time);
        Load(ShotPool());
        world.Frame();
        ObjectPoolFireball::SharedInstance->pooledObjects[0]->Get<EnemyProjectile>()->time = row.time;
        SceneObject* shot = Shoot();
        world.Step(row.time - 0.05);
        EXPECT_TRUE(shot->IsActiveSelf());
        world.Step(0.1);
        EXPECT_FALSE(shot->IsActiveSelf());
        EXPECT_EQ(ObjectPoolFireball::SharedInstance->GetPooledObject(), shot);
    }
}

TEST_F(EnemyProjectileTest, StopsAtAnObjectTaggedObstacleOnly) {
    struct Row {
        const char* tag;
        bool stops;
    };
    for (Row row : {Row{"Obstacle", true}, Row{"Obstacles", false}, Row{"Border", false}, Row{"Untagged", false}}) {
        SCOPED_TRACE(row.tag);
        Load(ShotPool() + std::vector<std::string>{Wall(row.tag, 3.0f)});
        world.Frame();
        SceneObject* shot = Shoot();
        world.Step(0.75);  // reaches the wall at about 0.45 s
        EXPECT_EQ(shot->IsActiveSelf(), !row.stops);
        if (!row.stops) {
            EXPECT_GT(shot->Position().x, 4.0f) << "flies on through";
        }
    }
}

TEST_F(EnemyProjectileTest, AfterAnObstacleAtHalfItsLifeItGetsItsFullTimeAnew) {
    Load(ShotPool() + std::vector<std::string>{Wall("Obstacle", 6.0f)});
    world.Frame();
    SceneObject* shot = Shoot();
    world.Step(1.2);  // the wall is met at about 1 s of 2
    ASSERT_FALSE(shot->IsActiveSelf());
    EXPECT_FALSE(shot->Get<EnemyProjectile>()->IsCoro());

    // Handed out again (the lowest free copy is this one) and fired away from the wall.
    SceneObject* again =
        Fire(ObjectPoolFireball::SharedInstance->GetPooledObject(), Vec3(0, 1, 0), EulerRotation(Vec3(0, -90, 0)));
    ASSERT_EQ(again, shot);
    world.Step(1.9);
    EXPECT_TRUE(shot->IsActiveSelf()) << "a fresh 2 s, not what was left of the old one";
    EXPECT_NEAR(shot->Position().x, -6.0f * 1.9f, 0.3f) << "it starts from where it was placed";
    world.Step(0.2);
    EXPECT_FALSE(shot->IsActiveSelf());
}

TEST_F(EnemyProjectileTest, PassesThroughTheHeroWhoTakesTheHitOfItsTag) {
    Load(ShotPool() + Hero(3, 0, 0));
    world.Frame();
    SceneObject* shot = Shoot();
    world.Step(1.0);
    EXPECT_TRUE(shot->IsActiveSelf());
    EXPECT_GT(shot->Position().x, 5.0f);
    EXPECT_LT(PlayerStatus::health, 100.0f);
}

TEST_F(EnemyProjectileTest, PauseFreezesItsFlightAndItsLifetime) {
    Load(ShotPool());
    world.Frame();
    SceneObject* shot = Shoot();
    world.Step(1.0);
    const float x = shot->Position().x;
    GameTime::scale = 0.0f;
    world.Step(5.0);
    EXPECT_TRUE(shot->IsActiveSelf());
    EXPECT_NEAR(shot->Position().x, x, 1e-4f);
    GameTime::scale = 1.0f;
    world.Step(0.9);
    EXPECT_TRUE(shot->IsActiveSelf());
    world.Step(0.2);
    EXPECT_FALSE(shot->IsActiveSelf());
}

TEST_F(EnemyProjectileTest, ExhaustedPoolSkipsTheShotUntilACopyFreesItself) {
    Load(ShotPool());
    world.Frame();
    ASSERT_NE(Shoot(), nullptr);
    world.Step(1.0);
    ASSERT_NE(Shoot(), nullptr);
    EXPECT_EQ(Shoot(), nullptr) << "two in flight";
    world.Step(1.1);  // the first has lived its 2 s
    SceneObject* third = Shoot();
    EXPECT_EQ(third, ObjectPoolFireball::SharedInstance->pooledObjects[0]);
}

}  // namespace
}  // namespace velmora::test
