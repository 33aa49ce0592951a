/*
 * Drives SoundSource through a test world and checks what arrives at the silent back end, which
 * records each call instead of making sound. The fixture builds one object, "Hero", with a source,
 * and clears the records, so each test can count them from 0. Playing time is advanced with
 * world.Step or world.Frame, and the back end's clip lengths decide when a clip is over. The
 * global pause belongs to Audio rather than to a source, so the fixture resets it around each
 * test. The last test needs no scene: it checks how the back end reads lengths from a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundSource.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered first, so that scene text can name SoundSource as a component type.
        RegisterAudioTypes();
        Audio::Reset();
        silent = &Audio::UseSilentBackend();
        // The only length the back end is given here; the timing tests rely on its 0.5 s.
        silent->SetClipLength("roll", 0.5f);
        world.LoadEmpty();
        hero = &world.scene().CreateObject("Hero");
        source = &hero->Add<SoundSource>();
        world.Frame();
        // Drops whatever the set-up recorded, so that Records()[0] is the test's own first call.
        silent->Clear();
    }
    void TearDown() override { Audio::Reset(); }

    test::TestWorld world;
    SilentAudioBackend* silent = nullptr;
    // Both pointers refer to objects in the scene made by SetUp. The test that loads another scene
    // does not touch them afterwards.
    SceneObject* hero = nullptr;
    SoundSource* source = nullptr;
};

TEST_F(SoundSourceTest, PlayAndOneShotReachTheBackendWithSourceClipAndVolume) {
    source->volume = 0.8f;
    source->SetClip({"roll"});
    source->Play();
    source->PlayOneShot({"playerhit"}, 0.5f);
    ASSERT_EQ(silent->Records().size(), 2u);
    const SoundRecord& play = silent->Records()[0];
    EXPECT_EQ(play.call, SoundCall::Play);
    EXPECT_EQ(play.source, "Hero");
    EXPECT_EQ(play.clip, "roll");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_FALSE(play.paused);
    EXPECT_DOUBLE_EQ(play.time, GameTime::time);
    const SoundRecord& shot = silent->Records()[1];
    EXPECT_EQ(shot.call, SoundCall::PlayOneShot);
    EXPECT_EQ(shot.clip, "playerhit");
    // The scale 0.5 times the source's volume 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f) << "a one-shot plays at its scale times the source's volume";
    EXPECT_EQ(source->clip.name, "roll") << "a one-shot leaves the source's clip alone";
}

TEST_F(SoundSourceTest, AClipPlaysForItsLengthAndALoopUntilStopped) {
    source->SetClip({"roll"});  // 0.5 s
    source->Play();
    world.Step(0.45);
    EXPECT_TRUE(source->IsPlaying());
    // The two steps add up to 0.55 s, just past the clip's 0.5 s.
    world.Step(0.1);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip({"unknown"});  // the backend does not know its length
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    world.Frame();
    EXPECT_FALSE(source->IsPlaying()) << "a clip of unknown length is over by the next frame";

    source->loop = true;
    source->Play();
    // The clip is still the one of unknown length, so it is looping alone that keeps it playing
    // for 3 s.
    world.Step(3.0);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, SoundsRunOnRealTimeWhileTheTimeScaleIsZero) {
    source->SetClip({"roll"});
    source->Play();
    GameTime::scale = 0.0f;
    // With the scale at 0, game time stands still, yet 0.6 s of real time is enough to finish the
    // 0.5 s clip.
    world.Step(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, TheGlobalPauseSilencesPlaysWithoutHoldingThem) {
    source->SetClip({"roll"});
    Audio::SetPaused(true);
    Audio::SetPaused(true);  // no change, no call
    source->Play();
    source->PlayOneShot({"click"});
    EXPECT_TRUE(source->IsPlaying()) << "a silenced clip still runs its course";
    world.Step(0.6);
    EXPECT_FALSE(source->IsPlaying());
    Audio::SetPaused(false);
    source->Play();

    const auto& r = silent->Records();
    // The five are pause, play, one-shot, unpause and play. The repeated pause adds none, and
    // neither does the clip running out.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].call, SoundCall::SetPaused);
    EXPECT_TRUE(r[0].paused);
    EXPECT_TRUE(r[1].paused) << "a play during the pause is recorded as unheard";
    EXPECT_TRUE(r[2].paused);
    EXPECT_EQ(r[3].call, SoundCall::SetPaused);
    EXPECT_FALSE(r[3].paused);
    EXPECT_EQ(r[4].call, SoundCall::Play);
    EXPECT_FALSE(r[4].paused);
}

TEST_F(SoundSourceTest, AnInactiveOrDisabledSourcePlaysNothingAndDeactivationStopsIt) {
    source->SetClip({"roll"});
    source->loop = true;
    source->Play();
    hero->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(silent->Records().size(), 2u);
    EXPECT_EQ(silent->Records()[1].call, SoundCall::Stop);

    source->Play();
    source->PlayOneShot({"click"});
    hero->SetActive(true);
    source->SetEnabled(false);
    source->Play();
    // Still the first Play and its Stop. Calls on an inactive object or a disabled source leave no
    // record, and switching the object back on does not restart the loop.
    EXPECT_EQ(silent->Records().size(), 2u);
    EXPECT_FALSE(source->IsPlaying());

    // A source that only played one-shots stops them when its object goes.
    source->SetEnabled(true);
    source->PlayOneShot({"click"});
    hero->SetActive(false);
    ASSERT_EQ(silent->Records().size(), 4u);
    EXPECT_EQ(silent->Records()[2].call, SoundCall::PlayOneShot);
    EXPECT_EQ(silent->Records()[3].call, SoundCall::Stop);
}

TEST_F(SoundSourceTest, PlayOnStartPlaysInTheFirstFrameAndBadDataFailsTheLoad) {
    world.Load(R"({"objects": [{"name": "Torch", "components": [
        {"type": "SoundSource", "clip": "fire", "loop": true, "playOnStart": true, "volume": 0.3}]}]})");
    // Loading alone must not start the sound; "playOnStart" takes effect in the first frame.
    EXPECT_EQ(silent->PlayCount("fire"), 0);
    world.Frame();
    ASSERT_EQ(silent->PlayCount("fire"), 1);
    EXPECT_EQ(silent->Records().back().source, "Torch");
    EXPECT_TRUE(silent->Records().back().loop);
    EXPECT_FLOAT_EQ(silent->Records().back().volume, 0.3f);

    // The clip is a number where a name is needed. The load returns an error that locates it by
    // file, object path and field.
    auto error = world.engine().LoadSceneText(
        R"({"objects": [{"name": "Torch", "components": [{"type": "SoundSource", "clip": 7}]}]})", "bad scene");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, "bad scene");
    EXPECT_EQ(error->objectPath, "Torch");
    EXPECT_EQ(error->field, "SoundSource.clip");
}

TEST_F(SoundSourceTest, WithRecordingOffTheSilentBackendKeepsNoRecordButStillPauses) {
    silent->SetRecording(false);
    source->SetClip({"roll"});
    source->Play();
    source->PlayOneShot({"playerhit"}, 0.5f);
    Audio::SetPaused(true);
    source->Stop();
    // Four calls were made and none recorded, yet the pause among them took effect, as the next
    // play shows.
    EXPECT_TRUE(silent->Records().empty());
    silent->SetRecording(true);
    source->Play();
    ASSERT_EQ(silent->Records().size(), 1u);
    EXPECT_TRUE(silent->Records()[0].paused) << "the pause set while recording was off holds";
    Audio::SetPaused(false);
}

TEST(SilentAudioBackend, ReadsClipLengthsFromTheSoundsFile) {
    const auto dir = std::filesystem::temp_directory_path() / "velmora-sounds-test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the back end reads the file. "click" has no length and reads as 0, the same as a name not in
    // the file.
    std::ofstream(dir / "sounds.json") << R"({"clips": [{"name": "roll", "length": 0.45, "wave": "noise"},
                                                       {"name": "click"}]})";
    SilentAudioBackend good(dir.string());
    EXPECT_FLOAT_EQ(good.ClipLength("roll"), 0.45f);
    EXPECT_EQ(good.ClipLength("click"), 0.0f);
    EXPECT_EQ(good.ClipLength("none"), 0.0f);

    // Opening the file again replaces its content. The first back end has already taken its
    // lengths from the old text.
    std::ofstream(dir / "sounds.json") << R"({"clips": [{"name": "roll", "length": -1}]})";
    LogCapture log;
    SilentAudioBackend bad(dir.string());
    EXPECT_EQ(bad.ClipLength("roll"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sounds.json: clips[0] ('roll')"));
    // The checks above are all expectations, which do not leave the test, so a failed one still
    // lets the folder be removed.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora
