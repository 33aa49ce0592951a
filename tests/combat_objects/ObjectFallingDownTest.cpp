// The extra pull of a falling object, at different frame rates and time scales.

#include <gtest/gtest.h>

#include "combat_objects/HazardScenes.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(ObjectFallingDown, AddsItsAccelerationToGravityWhateverTheFrameRate) {
    test::RegisterHazardTestTypes();
    struct Row {
        int framesPerSecond;
        bool useGravity;
        float timeScale;
        float expectedSpeed;  // downward, after one second of real time
    } rows[] = {
        {60, true, 1.0f, 9.81f + 20.0f}, {144, true, 1.0f, 9.81f + 20.0f}, {30, true, 1.0f, 9.81f + 20.0f},
        {60, false, 1.0f, 20.0f},        {144, false, 1.0f, 20.0f},        {25, false, 1.0f, 20.0f},
        {60, false, 0.5f, 10.0f},        {60, true, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.framesPerSecond << " fps, gravity " << row.useGravity << ", scale "
                                        << row.timeScale);
        test::TestWorld world;
        world.Load(R"({"objects": [{"name": "Rock", "position": [0, 100, 0], "components": [
            {"type": "PhysicsBody", "useGravity": )" +
                   std::string(row.useGravity ? "true" : "false") + R"(},
            {"type": "Collider", "shape": "sphere", "radius": 0.5},
            {"type": "ObjectFallingDown", "force": 20}]}]})");
        GameTime::scale = row.timeScale;
        for (int i = 0; i < row.framesPerSecond; ++i) world.engine().RunFrame(1.0f / row.framesPerSecond);
        SceneObject& rock = *world.scene().Find("Rock");
        const Vec3 v = rock.Get<PhysicsBody>()->Velocity();
        EXPECT_NEAR(v.y, -row.expectedSpeed, 1e-3f * std::max(1.0f, row.expectedSpeed));
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
        // The fall matches the steady acceleration within a few percent at every rate: the
        // pull comes frame by frame, the body moves step by step.
        const float scaledSeconds = row.timeScale;
        const float ideal = 0.5f * row.expectedSpeed * scaledSeconds;
        const float fallen = 100.0f - rock.Position().y;
        EXPECT_GE(fallen, 0.85f * ideal);
        EXPECT_LE(fallen, 1.05f * ideal + 1e-4f);
        GameTime::scale = 1.0f;
    }
}

}  // namespace
}  // namespace velmora
