/*
 * Drives the static key and axis state directly, without a window or a device. A key has two
 * separate facts: that it went down in this frame, which EndFrame clears, and that it is held,
 * which lasts until its release. Axes are plain values that stay until they are set again or
 * reset. The last test runs a real world to see that the engine ends its input frames by itself.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The state is shared by the whole program, so it is reset on both sides of a test: neither
// earlier tests nor this one leave a key down.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AKeyIsDownOnlyInTheFrameItWentDown) {
    Input::PressKey(Key::S);
    EXPECT_TRUE(Input::GetKeyDown(Key::S));
    EXPECT_TRUE(Input::GetKey(Key::S));
    EXPECT_FALSE(Input::GetKeyDown(Key::D)) << "other keys are untouched";

    // Ends the frame without a release, so the next press finds the key still held and is no new
    // one.
    Input::EndFrame();
    Input::PressKey(Key::S);  // a key repeat while held
    EXPECT_FALSE(Input::GetKeyDown(Key::S));
    EXPECT_TRUE(Input::GetKey(Key::S));

    Input::ReleaseKey(Key::S);
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKey(Key::S));
    Input::PressKey(Key::S);
    EXPECT_TRUE(Input::GetKeyDown(Key::S)) << "pressed again after a release";
}

// Press and release arrive before any frame has looked. The down mark outlives the release until
// EndFrame, otherwise a quick tap would be lost.
TEST_F(InputTest, ATapBetweenTwoFramesIsStillSeenInTheNextFrame) {
    Input::PressKey(Key::A);
    Input::ReleaseKey(Key::A);
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::A));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
}

TEST_F(InputTest, AxesKeepTheirValueAcrossFramesAndUnknownAxesAreZero) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetAxis("Horizontal", 0.4f);
    Input::SetAxis("Vertical", -1.0f);
    // The later value replaces the first; the two are not added.
    Input::SetAxis("Horizontal", 0.6f);
    Input::EndFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal2"), 0.0f);
    Input::Reset();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, EveryKeyHasItsOwnName) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        ASSERT_NE(Input::KeyName(key), nullptr);
        // If two keys shared a name, one of them would come back as the other, so the round trip
        // also proves the names distinct.
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key) << Input::KeyName(key);
    }
    EXPECT_EQ(Input::KeyFromName("F11"), Key::F11);
    EXPECT_FALSE(Input::KeyFromName("Enter").has_value());
}

// Counts the frames in which its behaviour saw the key go down.
class KeyWatcher : public Behaviour {
public:
    int downFrames = 0;
    // Asks once per frame, as a game behaviour does, and so depends on the engine to end the input
    // frame in between.
    void OnFrame() override {
        if (Input::GetKeyDown(Key::F)) ++downFrames;
    }
};

TEST_F(InputTest, ABehaviourSeesAKeyGoDownInOneFrameOnly) {
    TypeRegistry::Register<KeyWatcher>("KeyWatcher");
    test::TestWorld world;
    world.LoadEmpty();
    KeyWatcher& watcher = world.scene().CreateObject("Watcher").Add<KeyWatcher>();
    world.Frame();
    Input::PressKey(Key::F);  // as the driver does between frames, and holds it
    // The key is not released during this half second. Without an EndFrame after each frame the
    // count would rise with every one of them.
    world.Step(0.5);
    EXPECT_EQ(watcher.downFrames, 1) << "the engine ends each input frame with Input::EndFrame";
}

}  // namespace
}  // namespace velmora
