// The camera follower: a fixed world offset from what it follows, looking at it, after the
// frame's navigation.

#include <gtest/gtest.h>

#include "companion/PartyScene.h"
#include "levels/SmoothFollow.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Scene.h"
#include "platform/visual/Camera.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::Ground;
using test::SceneWith;

// 3.6 above and 5.4 behind along the world's −z.
const Vec3 kOffset(0.0f, 3.6f, -5.4f);

// Compares component by component, each within the tolerance; `what` is printed beside a component
// that fails.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class SmoothFollowTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(SmoothFollowTest, TheCameraSitsAboveAndBehindWhatItFollowsWhateverItsTurnAndLooksAtIt) {
    // The scene's own distance and direction give way to the start values.
    world.Load(SceneWith({R"({"name": "Target", "components": []})",
                          R"({"prefab": "camera", "set": {"SmoothFollow.player": "Target", "SmoothFollow.distance": 10,
                              "SmoothFollow.x": 1, "SmoothFollow.y": 2, "SmoothFollow.z": 3}})"}));
    SceneObject& target = *world.scene().Find("Target");
    SceneObject& camera = *world.scene().Find("Camera");
    struct Row {
        Vec3 position;
        float yaw;  // the target's turn, which the offset ignores
    } rows[] = {{Vec3(0.0f), 0.0f},
                {Vec3(2.0f, 0.0f, 5.0f), 90.0f},
                {Vec3(-7.5f, 1.25f, -3.0f), 45.0f},
                {Vec3(10.0f, -2.0f, 20.0f), 180.0f}};
    for (const Row& row : rows) {
        // The target moves before the frame and the camera is read after it. With the target at
        // (2, 0, 5) turned 90 degrees, the camera must be at (2, 3.6, -0.4), the same offset as
        // with no turn.
        target.SetPosition(row.position);
        target.SetRotation(YawRotation(row.yaw));
        world.Frame();
        ExpectNear(camera.Position(), row.position + kOffset, 1e-4f, "position");
        // From the camera to the target is the offset reversed, (0, -3.6, 5.4), which normalises
        // to about (0, -0.555, 0.832).
        ExpectNear(camera.Forward(), glm::normalize(-kOffset), 1e-4f, "looks at the target");
    }
    const SmoothFollow& follow = *camera.Get<SmoothFollow>();
    // These values are the offset in another form: distance 6 against the direction (0, -0.6, 0.9)
    // gives (0, 3.6, -5.4). The scene's 10 and (1, 2, 3) must be gone.
    EXPECT_EQ(follow.distance, 6.0f);
    EXPECT_EQ(Vec3(follow.x, follow.y, follow.z), Vec3(0.0f, -0.6f, 0.9f));
}

TEST_F(SmoothFollowTest, ItFollowsAWalkingAgentInTheSameFrame) {
    world.Load(SceneWith({Ground(),
                          R"({"name": "Walker", "position": [-8, 0, -8],
                              "components": [{"type": "NavigationAgent", "maxSpeed": 4}]})",
                          R"({"prefab": "camera", "set": {"SmoothFollow.player": "Walker"}})"}));
    SceneObject& walker = *world.scene().Find("Walker");
    SceneObject& camera = *world.scene().Find("Camera");
    walker.Get<NavigationAgent>()->SetDestination(Vec3(8.0f, 0.0f, 8.0f));
    const Vec3 start = walker.Position();
    for (int frame = 0; frame < 120; ++frame) {
        world.Frame();
        // Checked after every frame, not just at the end: a camera placed before the agent moved
        // would lag by one step of the walk, far more than the tolerance.
        ExpectNear(camera.Position() - walker.Position(), kOffset, 1e-4f, "offset");
    }
    // A walker that never moved would also keep the offset, so this makes sure the loop tested a
    // moving target.
    EXPECT_GT(glm::distance(walker.Position(), start), 3.0f) << "the walker walked";
}

TEST_F(SmoothFollowTest, WithNothingToFollowTheCameraStaysWhereTheScenePutIt) {
    world.Load(SceneWith({R"({"prefab": "camera", "position": [1, 2, 3]})"}));
    world.Step(0.5);
    // The comparison is exact because a follower without a player must not write the position at
    // all, not even a nearly equal one.
    EXPECT_EQ(world.scene().Find("Camera")->Position(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(SmoothFollowTest, TheCameraIsToldWhatItLooksAtAsDirectorsMoveTheTarget) {
    world.Load(SceneWith({R"({"name": "Hero"})", R"({"name": "Speaker"})",
                          R"({"prefab": "camera", "set": {"SmoothFollow.player": "Hero"}})"}));
    SceneObject* hero = world.scene().Find("Hero");
    SceneObject* speaker = world.scene().Find("Speaker");
    SceneObject& camera = *world.scene().Find("Camera");
    SmoothFollow& follow = *camera.Get<SmoothFollow>();
    const Camera& eye = *camera.Get<Camera>();
    world.Frame();
    EXPECT_EQ(eye.lookTarget, hero);
    // Changing the player is a plain assignment, so the camera's look target follows at the next
    // frame and not before.
    follow.player = speaker;
    world.Frame();
    EXPECT_EQ(eye.lookTarget, speaker);
    // Clearing the player must clear the look target as well; keeping the last one would leave the
    // camera pointing to an object it no longer follows.
    follow.player = nullptr;
    world.Frame();
    EXPECT_EQ(eye.lookTarget, nullptr) << "nothing followed, nothing looked at";
}

}  // namespace
}  // namespace velmora
