// The one-off fireball placed in a scene: it flies along its forward, is destroyed on touching
// the hero or an obstacle tagged "Obstacles" (plural), and otherwise after its time.

#include "combat_objects/EnemyFireball.h"
#include "combat_objects/PoolScenes.h"

namespace velmora::test {
namespace {

std::string Fireball(float time) {
    return R"({"name": "Fireball", "tag": "EnemyBasicAttack", "position": [0, 1, 0], "rotation": [0, 90, 0],
               "components": [{"type": "PhysicsBody", "useGravity": false, "freezeRotation": true},
                              {"type": "Collider", "shape": "sphere", "radius": 0.3},
                              {"type": "EnemyFireball", "speed": 6, "time": )" +
           std::to_string(time) + "}]}";
}

std::string Wall(const std::string& tag, float x) {
    return R"({"name": "Wall", "tag": ")" + tag + R"(", "position": )" + Vec(x, 1, 0) +
           R"(, "components": [{"type": "Collider", "size": [0.5, 4, 4]}]})";
}

using EnemyFireballTest = PoolScene;

TEST_F(EnemyFireballTest, IsDestroyedOnTouchingTheHeroOrAnObstacleTaggedObstacles) {
    struct Row {
        const char* what;
        std::vector<std::string> objects;
        bool destroyed;
    };
    const Row rows[] = {
        {"the hero", Hero(3, 0, 0), true},
        {"Obstacles", {Wall("Obstacles", 3)}, true},
        {"Obstacle, singular", {Wall("Obstacle", 3)}, false},
        {"Border", {Wall("Border", 3)}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Load(std::vector<std::string>{Fireball(10)} + row.objects);
        world.Step(1.0);  // it meets what stands at x = 3 after about 0.4 s
        EXPECT_EQ(world.scene().Find("Fireball") == nullptr, row.destroyed);
        if (!row.destroyed) {
            // Held against the wall, it keeps pressing on, still alive.
            EXPECT_LT(Find("Fireball").Position().x, 3.0f);
        }
    }
}

TEST_F(EnemyFireballTest, FliesAtItsSpeedAndIsDestroyedAfterItsTime) {
    Load({Fireball(1.5f)});
    world.Step(1.0);
    ASSERT_NE(world.scene().Find("Fireball"), nullptr);
    EXPECT_NEAR(Find("Fireball").Position().x, 6.0f, 0.25f);
    world.Step(0.45);
    EXPECT_NE(world.scene().Find("Fireball"), nullptr);
    world.Step(0.1);
    EXPECT_EQ(world.scene().Find("Fireball"), nullptr);
}

TEST_F(EnemyFireballTest, PauseFreezesItsTime) {
    Load({Fireball(1.0f)});
    world.Step(0.5);
    GameTime::scale = 0.0f;
    world.Step(3.0);
    EXPECT_NE(world.scene().Find("Fireball"), nullptr);
    GameTime::scale = 1.0f;
    world.Step(0.6);
    EXPECT_EQ(world.scene().Find("Fireball"), nullptr);
}

}  // namespace
}  // namespace velmora::test
