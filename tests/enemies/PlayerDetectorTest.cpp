// The front detector follows the hero in and out of its volume; other objects leave it alone.

#include <gtest/gtest.h>

#include "enemies/EnemyTypes.h"
#include "enemies/PlayerDetector.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(PlayerDetector, IsInFrontWhileThePlayerOverlapsItsVolume) {
    RegisterEnemyTypes();
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Detector", "components": [
            {"type": "Collider", "size": [1, 2, 1], "isTrigger": true}, {"type": "PlayerDetector"}]},
        {"name": "Walker", "tag": "Player", "position": [10, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false},
            {"type": "Collider", "shape": "capsule", "radius": 0.3, "height": 1.8}]},
        {"name": "Crate", "tag": "Obstacle", "position": [20, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false},
            {"type": "Collider", "size": [0.5, 0.5, 0.5]}]}]})");
    auto* detector = world.scene().Find("Detector")->Get<PlayerDetector>();
    SceneObject* walker = world.scene().Find("Walker");
    SceneObject* crate = world.scene().Find("Crate");
    world.Step(0.1);
    EXPECT_FALSE(detector->GetBool());

    walker->SetPosition({0.0f, 0.0f, 0.0f});
    world.Step(0.1);
    EXPECT_TRUE(detector->isInFront);
    // Cleared by hand while he stays inside: the next step sets it again.
    detector->SetBool(false);
    world.Step(0.05);
    EXPECT_TRUE(detector->GetBool());
    // Another object coming and going does not clear it.
    crate->SetPosition({0.2f, 0.0f, 0.0f});
    world.Step(0.1);
    crate->SetPosition({20.0f, 0.0f, 0.0f});
    world.Step(0.1);
    EXPECT_TRUE(detector->GetBool());

    walker->SetPosition({10.0f, 0.0f, 0.0f});
    world.Step(0.1);
    EXPECT_FALSE(detector->GetBool());
}

}  // namespace
}  // namespace velmora
