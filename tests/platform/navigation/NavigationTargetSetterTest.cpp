/*
 * Drives a chaser whose target setter component passes a target's position on to the navigation
 * agent beside it, and checks both the agent's destination and where the chaser ends up. Each test
 * loads a small scene into the fixture's world, then moves, swaps or removes the target between
 * frames. Component types must be registered before a scene is loaded, which the fixture does
 * ahead of every test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationScenes.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::AgentObject;
using test::EmptyObject;
using test::GroundObject;
using test::SceneOf;
using test::WallObject;

constexpr float kFrame = test::TestWorld::kFrame;

// Distance on the ground plane only: y is left out, so a height difference between agent and
// target cannot fail a check.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string Chaser(const Vec3& at, const char* target) {
    return AgentObject("Chaser", at, "",
                       std::string(R"({"type": "NavigationTargetSetter", "target": ")") + target + R"("})");
}

class NavigationTargetSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }
    // The name must exist in the loaded scene, as the result of the lookup is dereferenced at
    // once.
    SceneObject& Object(const char* name) { return *world.scene().Find(name); }

    test::TestWorld world;
};

TEST_F(NavigationTargetSetterTest, KeepsTheAgentOnATargetThatWalksAwayBehindAWall) {
    // The runner goes along +x past a wall that stands between it and the chaser.
    world.Load(SceneOf({GroundObject(), WallObject("Wall", 0.0f, 0.0f, Vec3(12.0f, 2.0f, 1.0f)),
                        Chaser(Vec3(0.0f, 0.0f, -6.0f), "Runner"), EmptyObject("Runner", Vec3(-4.0f, 0.0f, 4.0f))}));
    SceneObject& chaser = Object("Chaser");
    SceneObject& runner = Object("Runner");
    NavigationAgent& agent = *chaser.Get<NavigationAgent>();
    // It runs for 5 s at 2 units per second, then stands.
    for (int frame = 1; frame <= world.Frames(9.0); ++frame) {
        // The move comes before the frame, so the destination check below demands that the setter
        // pick up the new position within that same frame. Over 5 s the runner covers 10 units,
        // from x -4 to x 6.
        if (frame <= world.Frames(5.0)) runner.SetPosition(runner.Position() + Vec3(2.0f * kFrame, 0.0f, 0.0f));
        world.Frame();
        const Vec3 p = chaser.Position();
        // The wall covers x -6 to 6 and z -0.5 to 0.5. The tested zone is 0.2 deeper on each side,
        // to keep the agent's centre off the faces, and 0.2 shorter at each end, to let it cut the
        // corners.
        ASSERT_FALSE(std::abs(p.x) < 5.8f && std::abs(p.z) < 0.7f) << "inside the wall at frame " << frame;
        ASSERT_LT(Across(agent.Destination(), runner.Position()), 1e-3f)
            << "destination on the target, frame " << frame;
    }
    EXPECT_GT(chaser.Position().z, 0.5f) << "came round to the runner's side";
    EXPECT_LT(Across(chaser.Position(), runner.Position()), 1.0f) << "caught up with the runner";
}

TEST_F(NavigationTargetSetterTest, FollowsANewTargetAndLeavesTheDestinationAloneWhenDisabled) {
    world.Load(
        SceneOf({GroundObject(), Chaser(Vec3(-8.0f, 0.0f, 0.0f), "First"),
                 EmptyObject("First", Vec3(-8.0f, 0.0f, 8.0f)), EmptyObject("Second", Vec3(8.0f, 0.0f, -8.0f))}));
    SceneObject& chaser = Object("Chaser");
    auto& setter = *chaser.Get<NavigationTargetSetter>();
    world.Step(1.0);
    EXPECT_GT(chaser.Position().z, 1.0f) << "heads for the first target";

    setter.target = &Object("Second");
    world.Step(7.0);
    EXPECT_LT(Across(chaser.Position(), Vec3(8.0f, 0.0f, -8.0f)), 0.2f) << "walked to the second target";

    // Disabled before the target moves, so the new position must not reach the agent.
    setter.SetEnabled(false);
    Object("Second").SetPosition(Vec3(0.0f, 0.0f, 8.0f));
    world.Step(1.0);
    EXPECT_LT(Across(chaser.Get<NavigationAgent>()->Destination(), Vec3(8.0f, 0.0f, -8.0f)), 1e-3f);
    EXPECT_LT(Across(chaser.Position(), Vec3(8.0f, 0.0f, -8.0f)), 0.2f) << "stays where the setter last sent it";

    setter.SetEnabled(true);
    world.Step(6.0);
    EXPECT_LT(Across(chaser.Position(), Vec3(0.0f, 0.0f, 8.0f)), 0.2f) << "enabled again, it follows the target";

    setter.target = nullptr;
    world.Step(0.5);
    EXPECT_LT(Across(chaser.Get<NavigationAgent>()->Destination(), Vec3(0.0f, 0.0f, 8.0f)), 1e-3f)
        << "without a target the destination stays";
}

TEST_F(NavigationTargetSetterTest, WithoutAnAgentOnItsObjectItSaysSoOnce) {
    // Captures from before the load, so a message logged at any point from then on is counted.
    LogCapture log;
    world.Load(SceneOf({GroundObject(),
                        R"({"name": "Lonely", "components": [{"type": "NavigationTargetSetter", "target": "Post"}]})",
                        EmptyObject("Post", Vec3(3.0f, 0.0f, 3.0f))}));
    // Half a second spans many frames, so a message repeated per frame would push the count above
    // 1.
    world.Step(0.5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Lonely' has no navigation agent"));
    EXPECT_EQ(Object("Lonely").Position(), Vec3(0.0f));
}

}  // namespace
}  // namespace velmora
