/*
 * Plays sounds from fixed places around a camera and reads back, from the records of the silent
 * backend, the pan and gain that went with them. A test plays a source, runs frames so that
 * SoundSpace can follow it, then asks Calls for the records of one kind from one source path.
 * Records pile up during a test, so a second move is expected as the second Place record. The
 * audio state is static, which is why the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundSource.h"
#include "platform/audio/SoundSpace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A camera at the origin looking along +z (its right is +x), and sound sources around it.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Ahead", "position": [0, 0, 5], "components": [{"type": "SoundSource"}]},
  {"name": "Left", "position": [-5, 0, 0], "components": [{"type": "SoundSource"}]},
  {"name": "FrontRight", "position": [4, 0, 4], "components": [{"type": "SoundSource"}]},
  {"name": "FarAhead", "position": [0, 0, 16], "components": [{"type": "SoundSource"}]},
  {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "SoundSource"}]},
  {"name": "BeyondHearing", "position": [0, 0, 70], "components": [{"type": "SoundSource"}]},
  {"name": "Menu", "position": [-5, 0, 0], "components": [{"type": "SoundSource", "spatial": false}]},
  {"name": "Torch", "position": [-5, 0, 5], "components": [{"type": "SoundSource", "clip": "roll", "loop": true}]}
]})";

class SoundSpaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kScene);
        // The cast is unchecked: it holds only while the world runs on the silent backend.
        silent = static_cast<SilentAudioBackend*>(&Audio::Backend());
        world.Frame();
        // Cleared after the first frame, so that whatever loading and starting the scene recorded
        // is not counted by a test.
        silent->Clear();
    }
    void TearDown() override { Audio::Reset(); }

    // Find's result is used unchecked, so the path has to name an object of kScene; Source needs a
    // SoundSource on it as well.
    SceneObject& At(const std::string& path) { return *world.scene().Find(path); }
    SoundSource& Source(const std::string& path) { return *At(path).Get<SoundSource>(); }
    // The records of `call` from the object at `path`, in order.
    std::vector<SoundRecord> Calls(SoundCall call, const std::string& path) const {
        // A fresh copy at each call: a vector taken before a frame does not grow with it and has
        // to be fetched again.
        std::vector<SoundRecord> found;
        for (const SoundRecord& r : silent->Records())
            if (r.call == call && r.source == path) found.push_back(r);
        return found;
    }

    test::TestWorld world;
    SilentAudioBackend* silent = nullptr;
};

TEST_F(SoundSpaceTest, ASoundPansWithItsDirectionAndFadesWithDistanceAndFromBehind) {
    struct Row {
        const char* source;
        float pan;
        float gain;
    } rows[] = {
        {.source = "Ahead", .pan = 0.0f, .gain = 1.0f},
        {.source = "Left", .pan = -1.0f, .gain = 0.8f},             // at the side: 1 - 0.4 / 2
        {.source = "FrontRight", .pan = 0.7071f, .gain = 0.9414f},  // 45° right, within 8 m
        {.source = "FarAhead", .pan = 0.0f, .gain = 0.5f},          // twice the full-level 8 m
        {.source = "Behind", .pan = 0.0f, .gain = 0.6f},
        {.source = "BeyondHearing", .pan = 0.0f, .gain = 0.0f},  // past 60 m
        {.source = "Menu", .pan = 0.0f, .gain = 1.0f},           // an interface sound stays centred
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        Source(row.source).PlayOneShot({"click"});
        const std::vector<SoundRecord> shots = Calls(SoundCall::PlayOneShot, row.source);
        // A row has its own source, so one shot leaves one record under that path.
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_NEAR(shots[0].pan, row.pan, 1e-3f);
        EXPECT_NEAR(shots[0].gain, row.gain, 1e-3f);
    }
}

TEST_F(SoundSpaceTest, APlayingSoundFollowsItsSourceAndTheTurningCamera) {
    SoundSource& torch = Source("Torch");
    // The clip loops, so the torch is still playing in the later frames. At x -5, z 5 its pan is
    // -5 / √50 = -0.7071.
    torch.Play();
    ASSERT_EQ(Calls(SoundCall::Play, "Torch").size(), 1u);
    EXPECT_NEAR(Calls(SoundCall::Play, "Torch")[0].pan, -0.7071f, 1e-3f) << "front left";
    world.Frame();
    EXPECT_TRUE(Calls(SoundCall::Place, "Torch").empty()) << "nothing moved, nothing is sent";

    At("Torch").SetPosition({5.0f, 0.0f, 5.0f});
    world.Frame();
    std::vector<SoundRecord> moves = Calls(SoundCall::Place, "Torch");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].pan, 0.7071f, 1e-3f) << "the source crossed to the right";

    // Turned round, the camera has the torch behind it and on its left.
    At("Camera").SetRotation(YawRotation(180.0f));
    world.Frame();
    moves = Calls(SoundCall::Place, "Torch");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[1].pan, -0.7071f, 1e-3f);
    // The cosine to straight ahead is -0.7071, so the gain is 1 - 0.4 * (1 + 0.7071) / 2 = 0.6586;
    // at 7.07 m, within the full-level 8 m, distance takes nothing off.
    EXPECT_NEAR(moves[1].gain, 0.6586f, 1e-3f) << "45° off straight behind";

    // With no camera there is no listener: the sound goes back to the centre at full level.
    At("Camera").SetActive(false);
    world.Frame();
    moves = Calls(SoundCall::Place, "Torch");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[2].pan, 0.0f);
    EXPECT_EQ(moves[2].gain, 1.0f);

    At("Camera").SetActive(true);
    // The camera's return and the torch's move would both change the placement, so a source still
    // followed would add a fourth record in this frame.
    torch.Stop();
    At("Torch").SetPosition({-5.0f, 0.0f, 0.0f});
    world.Frame();
    EXPECT_EQ(Calls(SoundCall::Place, "Torch").size(), 3u) << "a stopped source is not followed";
}

TEST_F(SoundSpaceTest, AnEndedOneShotIsLetGoAndAnInterfaceSourceIsNeverFollowed) {
    SoundSpace& space = world.scene().System<SoundSpace>();
    Source("Ahead").PlayOneShot({"click"});  // 0.04 s
    Source("Menu").PlayOneShot({"click"});
    EXPECT_EQ(space.TrackedCount(), 1);
    world.Step(0.1);
    EXPECT_EQ(space.TrackedCount(), 0);
    // From straight ahead to hard left: a source still tracked would get a new pan, and so a Place
    // record.
    At("Ahead").SetPosition({-5.0f, 0.0f, 0.0f});
    world.Frame();
    EXPECT_TRUE(Calls(SoundCall::Place, "Ahead").empty());
}

}  // namespace
}  // namespace velmora
