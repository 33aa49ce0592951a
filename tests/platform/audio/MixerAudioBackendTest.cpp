#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A few small clips, so that opening the mixer costs little.
constexpr const char* kSounds = R"({"clips": [
  {"name": "blip", "length": 0.1, "layers": [{"wave": "sine", "frequency": 880}]},
  {"name": "hum", "length": 3.0, "layers": [{"wave": "triangle", "frequency": 110}]},
  {"name": "thud", "length": 3.0, "layers": [{"wave": "noise", "lowpass": 400}]},
  {"name": "broken", "length": 0.2, "layers": [{"wave": "sine"}]}
]})";

// Real time passes while the dummy device mixes; gives up after `seconds`.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (!done()) {
        if (SDL_GetTicks64() > deadline) return false;
        SDL_Delay(5);
    }
    return true;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never a real sound card in tests: the dummy device mixes in real time, silently.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetLevel(LogLevel::Error);  // the broken clip is warned about at every open
        dataDir = std::filesystem::temp_directory_path() / ("velmora-mixer-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "sounds.json") << kSounds;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir); }

    void SetUp() override {
        std::string error;
        mixer = MixerAudioBackend::Open(dataDir.string(), error);
        ASSERT_TRUE(mixer) << error;
    }

    void Play(std::uint32_t source, const char* clip, float volume = 1.0f, bool loop = false) {
        mixer->Play({source, "Test", clip, volume, loop});
    }
    void OneShot(std::uint32_t source, const char* clip, float volume = 1.0f) {
        mixer->PlayOneShot({source, "Test", clip, volume, false});
    }
    // The source's main channel, or its first one-shot's; -1 when it plays nothing.
    int Channel(std::uint32_t source) {
        const std::vector<int> channels = mixer->ChannelsOf(source);
        return channels.empty() ? -1 : channels[0];
    }

    static inline std::filesystem::path dataDir;
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, PlayStartsTheSourcesChannelAndASecondPlayReplacesIt) {
    Play(1, "hum", 0.5f);
    const int channel = Channel(1);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(Mix_Volume(channel, -1), 64) << "half the source's volume is half the mixer's 128";
    EXPECT_EQ(Mix_Playing(-1), 1);

    Play(1, "thud", 1.0f);
    EXPECT_EQ(mixer->ChannelsOf(1).size(), 1u) << "the new clip replaces the old one";
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(Channel(1), -1), MIX_MAX_VOLUME);

    Play(2, "hum");
    EXPECT_EQ(Mix_Playing(-1), 2) << "another source plays beside it";
    EXPECT_NE(Channel(2), Channel(1));
}

TEST_F(MixerAudioBackendTest, AOneShotPlaysBesideTheClipAndStopHaltsBothOfThatSourceOnly) {
    Play(1, "hum", 1.0f, true);
    OneShot(1, "thud", 0.25f);
    OneShot(2, "thud");
    const std::vector<int> channels = mixer->ChannelsOf(1);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_TRUE(Mix_Playing(channels[0]) && Mix_Playing(channels[1]));
    EXPECT_EQ(Mix_Volume(channels[1], -1), 32);

    Play(1, "hum", 1.0f, true);
    EXPECT_EQ(mixer->ChannelsOf(1).size(), 2u) << "a new clip leaves the one-shot playing";

    mixer->Stop(1, "Test");
    EXPECT_FALSE(Mix_Playing(channels[0]));
    EXPECT_FALSE(Mix_Playing(channels[1]));
    EXPECT_TRUE(mixer->ChannelsOf(1).empty());
    EXPECT_EQ(mixer->ChannelsOf(2).size(), 1u) << "the other source's one-shot plays on";
}

TEST_F(MixerAudioBackendTest, ALoopPlaysPastItsLengthWhileAShortClipEnds) {
    Play(1, "blip", 1.0f, true);
    Play(2, "blip", 1.0f, false);
    OneShot(3, "blip");
    const int loop = Channel(1);
    ASSERT_GE(loop, 0);
    // Both started together; once the plain ones are over the loop has outlived its 0.1 s.
    ASSERT_TRUE(WaitFor([&] { return mixer->ChannelsOf(2).empty() && mixer->ChannelsOf(3).empty(); }, 5.0))
        << "a 0.1 s clip and one-shot end";
    EXPECT_TRUE(Mix_Playing(loop));
    EXPECT_EQ(Channel(1), loop);
}

TEST_F(MixerAudioBackendTest, ThePauseMutesWithoutStoppingAndLiftingItRestoresTheVolumes) {
    Play(1, "hum", 0.5f, true);
    const int loop = Channel(1);
    mixer->SetPaused(true);
    EXPECT_TRUE(Mix_Playing(loop));
    EXPECT_EQ(Mix_Volume(loop, -1), 0);

    OneShot(2, "thud", 0.75f);
    Play(3, "blip", 1.0f);
    const int shot = Channel(2);
    ASSERT_GE(shot, 0) << "a sound asked for during the pause still starts";
    EXPECT_EQ(Mix_Volume(shot, -1), 0) << "muted";
    EXPECT_EQ(Mix_Volume(Channel(3), -1), 0);

    // The short clip runs out unheard: the pause holds no clock.
    const int blip = Channel(3);
    ASSERT_TRUE(WaitFor([&] { return !Mix_Playing(blip); }, 5.0));

    mixer->SetPaused(false);
    EXPECT_EQ(Mix_Volume(loop, -1), 64);
    EXPECT_EQ(Mix_Volume(shot, -1), 96);
    EXPECT_FALSE(Mix_Playing(blip)) << "lifting the pause brings back no sound that has ended";
}

TEST_F(MixerAudioBackendTest, AnUnknownOrBrokenClipPlaysNothingAndIsWarnedAboutOnce) {
    LogCapture log;
    Play(1, "hum");
    Play(1, "nothing");
    Play(1, "nothing");
    OneShot(2, "nothing");
    OneShot(2, "broken");
    EXPECT_EQ(Mix_Playing(-1), 0) << "the unknown clip replaced the source's clip and played nothing";
    int warnings = 0;
    for (const LogCapture::Line& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find("'nothing'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'broken'"));
    EXPECT_EQ(mixer->ClipLength("nothing"), 0.0f);
    EXPECT_FLOAT_EQ(mixer->ClipLength("hum"), 3.0f);
}

TEST_F(MixerAudioBackendTest, WhenEveryChannelIsBusyTheOldestOneShotMakesWay) {
    // Half the channels hold sources' clips, half one-shots, the oldest one-shot first.
    const std::uint32_t half = MixerAudioBackend::kChannels / 2;
    OneShot(100, "thud");
    for (std::uint32_t s = 1; s < half; ++s) OneShot(100 + s, "thud");
    for (std::uint32_t s = 0; s < half; ++s) Play(200 + s, "hum", 1.0f, s % 2 == 0);
    ASSERT_EQ(Mix_Playing(-1), MixerAudioBackend::kChannels);
    const int oldest = Channel(100);

    LogCapture log;
    OneShot(300, "thud");
    EXPECT_EQ(Channel(300), oldest) << "the new hit takes the oldest one-shot's channel";
    EXPECT_TRUE(mixer->ChannelsOf(100).empty());
    for (std::uint32_t s = 0; s < half; ++s) EXPECT_EQ(mixer->ChannelsOf(200 + s).size(), 1u) << "clip " << s;
    const int nextOldest = Channel(101);
    OneShot(301, "thud");
    EXPECT_EQ(Channel(301), nextOldest) << "the next takes the next oldest";
    EXPECT_TRUE(mixer->ChannelsOf(101).empty());
    Play(302, "blip");
    EXPECT_GE(Channel(302), 0) << "a source's clip finds a channel too";
    EXPECT_EQ(Mix_Playing(-1), MixerAudioBackend::kChannels);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, not for every sound";
}

TEST_F(MixerAudioBackendTest, OnlyOneMixerOpensAtATime) {
    std::string error;
    EXPECT_FALSE(MixerAudioBackend::Open(dataDir.string(), error));
    EXPECT_NE(error.find("open already"), std::string::npos) << error;
    Play(1, "hum");
    EXPECT_TRUE(Mix_Playing(Channel(1))) << "the failed open left the first one alone";
    mixer.reset();
    mixer = MixerAudioBackend::Open(dataDir.string(), error);
    ASSERT_TRUE(mixer) << error;
    Play(1, "blip");
    EXPECT_GE(Channel(1), 0);
}

TEST(MixerAudioBackend, OpeningWithoutASoundsFileFailsWithItsPath) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    EXPECT_FALSE(MixerAudioBackend::Open("/nonexistent", error));
    EXPECT_NE(error.find("/nonexistent/sounds.json"), std::string::npos) << error;
}

TEST(MixerAudioBackend, OpensWithEveryClipOfTheGame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerAudioBackend::Open(test::DataDir(), error);
    ASSERT_TRUE(mixer) << error;
    SoundBank bank;
    std::vector<std::string> problems;
    ASSERT_TRUE(bank.LoadFile(test::DataDir() + "/sounds.json", problems));
    ASSERT_FALSE(bank.Recipes().empty());
    for (const SoundRecipe& recipe : bank.Recipes()) {
        EXPECT_TRUE(mixer->HasClip(recipe.name)) << recipe.name;
        EXPECT_FLOAT_EQ(mixer->ClipLength(recipe.name), recipe.length) << recipe.name;
    }
    mixer->PlayOneShot({1, "Hero", "roll", 1.0f, false});
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The mixer behind real sound sources in a scene.
class MixerSoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RegisterAudioTypes();
        Audio::Reset();
        const auto dir = std::filesystem::temp_directory_path() / ("velmora-mixer-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "sounds.json") << kSounds;
        std::string error;
        auto opened = MixerAudioBackend::Open(dir.string(), error);
        std::filesystem::remove_all(dir);  // the clips are synthesised by now
        ASSERT_TRUE(opened) << error;
        mixer = opened.get();
        // After the world: its engine installs the silent backend when it starts.
        Audio::SetBackend(std::move(opened));
        world.LoadEmpty();
        hero = &world.scene().CreateObject("Hero");
        source = &hero->Add<SoundSource>();
        world.Frame();
    }
    void TearDown() override {
        // The sources outlive the mixer; they talk to a silent backend from here on.
        Audio::Reset();
        Audio::UseSilentBackend();
    }

    test::TestWorld world;
    MixerAudioBackend* mixer = nullptr;
    SceneObject* hero = nullptr;
    SoundSource* source = nullptr;
};

TEST_F(MixerSoundSourceTest, ASourcePlaysItsClipAndOneShotsAndStopsWhenItsObjectGoes) {
    source->volume = 0.5f;
    source->loop = true;
    source->SetClip({"hum"});
    source->Play();
    source->PlayOneShot({"thud"}, 0.5f);
    const std::vector<int> channels = mixer->ChannelsOf(source->Id());
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(Mix_Volume(channels[0], -1), 64);
    EXPECT_EQ(Mix_Volume(channels[1], -1), 32) << "a one-shot at half of the source's half";
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);

    source->Play();
    source->PlayOneShot({"thud"});
    hero->SetActive(false);
    world.Frame();
    EXPECT_EQ(Mix_Playing(-1), 0) << "a source whose object goes inactive falls silent";
    source->PlayOneShot({"thud"});
    EXPECT_EQ(Mix_Playing(-1), 0) << "and plays nothing while inactive";
}

TEST_F(MixerSoundSourceTest, TheGlobalPauseMutesTheSourcesAndLiftingItBringsTheLoopBack) {
    source->loop = true;
    source->SetClip({"hum"});
    source->Play();
    const int channel = mixer->ChannelsOf(source->Id()).at(0);
    Audio::SetPaused(true);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    source->PlayOneShot({"thud"});
    const int shot = mixer->ChannelsOf(source->Id()).at(1);
    EXPECT_EQ(Mix_Volume(shot, -1), 0) << "started during the pause, so muted";
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(shot, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerSoundSourceTest, AMixerSetDuringThePauseStartsMuted) {
    Audio::SetPaused(true);
    Audio::UseSilentBackend();  // the mixer closes
    std::string error;
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-mixer-pause-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "sounds.json") << kSounds;
    auto opened = MixerAudioBackend::Open(dir.string(), error);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(opened) << error;
    mixer = opened.get();
    Audio::SetBackend(std::move(opened));
    source->SetClip({"hum"});
    source->Play();
    const int channel = mixer->ChannelsOf(source->Id()).at(0);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

}  // namespace
}  // namespace velmora
