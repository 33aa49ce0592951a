/*
 * Drives the SDL_mixer audio backend on SDL's dummy device and reads the outcome back from
 * SDL_mixer itself: which channels play, at what volume, and which chunk they hold. The first
 * fixture calls the backend directly with a new mixer for each test; the second installs one
 * behind Audio, so requests travel from a SoundSource or a scene's music loop to a channel. A
 * post-mix meter covers what channel volumes can't show, the level on each side. Two clocks are at
 * work: clips run out in real time, while music fades follow the clock value passed to Update.
 * Only one mixer can be open at once, so each test has to let go of its own before the next opens.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A few small clips, so that opening the mixer costs little.
constexpr const char* kSounds = R"({"clips": [
  {"name": "blip", "length": 0.1, "layers": [{"wave": "sine", "frequency": 880}]},
  {"name": "hum", "length": 3.0, "layers": [{"wave": "triangle", "frequency": 110}]},
  {"name": "thud", "length": 3.0, "layers": [{"wave": "noise", "lowpass": 400}]},
  {"name": "broken", "length": 0.2, "layers": [{"wave": "sine"}]},
  {"name": "drone", "length": 1.0, "loop": true, "layers": [{"wave": "sine", "frequency": 220}]},
  {"name": "wind", "length": 2.0, "loop": true, "layers": [{"wave": "noise", "lowpass": 500}]}
]})";

// Real time passes while the dummy device mixes; gives up after `seconds`.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    // The deadline is in milliseconds, so 5.0 seconds adds 5000 to the tick count.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (!done()) {
        // The deadline is looked at after the condition, so something already true succeeds
        // without a delay, and something that came true during the last delay still counts.
        if (SDL_GetTicks64() > deadline) return false;
        SDL_Delay(5);
    }
    return true;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    // The driver has to be chosen before any mixer opens, because SDL reads the variable when its
    // audio starts. The clip file is written once here and read again by each test's open.
    static void SetUpTestSuite() {
        // Never a real sound card in tests: the dummy device mixes in real time, silently.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetLevel(LogLevel::Error);  // the broken clip is warned about at every open
        // The process id keeps test processes running side by side from deleting each other's
        // directory.
        dataDir = std::filesystem::temp_directory_path() / ("velmora-mixer-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any Open reads it.
        std::ofstream(dataDir / "sounds.json") << kSounds;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dataDir); }

    void SetUp() override {
        std::string error;
        mixer = MixerAudioBackend::Open(dataDir.string(), error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the mixer
        // without a null check.
        ASSERT_TRUE(mixer) << error;
    }

    // A clip started here takes the source's main channel and replaces what was on it; OneShot
    // below adds a channel instead. Both pass the same fixed name, and tests tell sources apart by
    // number.
    void Play(std::uint32_t source, const char* clip, float volume = 1.0f, bool loop = false, SoundPlace place = {}) {
        mixer->Play({source, "Test", clip, volume, loop, place});
    }
    void OneShot(std::uint32_t source, const char* clip, float volume = 1.0f) {
        mixer->PlayOneShot({source, "Test", clip, volume, false, {}});
    }
    // The music loop asked for last, once it is made and sounds (its frames at `clock`, which
    // holds its fade); -1 when it does not sound within seconds.
    int SoundingMusic(double clock) {
        // Update is called with the same clock on each round, so the wait costs real time but no
        // fade time. A loop with a fade is therefore still at volume 0 when this returns, however
        // long it took to make.
        const bool sounds = WaitFor(
            [&] {
                mixer->Update(clock);
                return mixer->MusicChannel() >= 0 && Mix_Playing(mixer->MusicChannel());
            },
            5.0);
        return sounds ? mixer->MusicChannel() : -1;
    }
    // The source's main channel, or its first one-shot's; -1 when it plays nothing.
    int Channel(std::uint32_t source) {
        const std::vector<int> channels = mixer->ChannelsOf(source);
        return channels.empty() ? -1 : channels[0];
    }

    // Static, because the suite's set-up and tear-down run without a fixture object.
    static inline std::filesystem::path dataDir;
    // gtest builds a new fixture object for each test, so destroying this pointer closes the mixer
    // before the next SetUp opens another.
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, PlayStartsTheSourcesChannelAndASecondPlayReplacesIt) {
    // The hum lasts 3 seconds, so it is still sounding at the checks below without being looped.
    Play(1, "hum", 0.5f);
    const int channel = Channel(1);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // A volume of -1 asks for the current value without changing it; 0.5 * 128 = 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64) << "half the source's volume is half the mixer's 128";
    // Channel -1 asks about all channels together and returns how many are playing.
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
    // The main clip comes first in the list and one-shots follow, so index 1 is the thud: 0.25 *
    // 128 = 32.
    EXPECT_EQ(Mix_Volume(channels[1], -1), 32);

    Play(1, "hum", 1.0f, true);
    EXPECT_EQ(mixer->ChannelsOf(1).size(), 2u) << "a new clip leaves the one-shot playing";

    mixer->Stop(1, "Test");
    EXPECT_FALSE(Mix_Playing(channels[0]));
    EXPECT_FALSE(Mix_Playing(channels[1]));
    // The two checks above use channel numbers taken before the hum was played again; the empty
    // list covers the new hum wherever it landed.
    EXPECT_TRUE(mixer->ChannelsOf(1).empty());
    EXPECT_EQ(mixer->ChannelsOf(2).size(), 1u) << "the other source's one-shot plays on";
}

TEST_F(MixerAudioBackendTest, ALoopPlaysPastItsLengthWhileAShortClipEnds) {
    Play(1, "blip", 1.0f, true);
    Play(2, "blip", 1.0f, false);
    OneShot(3, "blip");
    // The channel is noted now so that the end of the test can tell one continuous loop from a
    // clip started again elsewhere.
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
    // Pausing sets the channel's volume to 0 and leaves it running, so the position in the clip
    // moves on during the pause.
    EXPECT_TRUE(Mix_Playing(loop));
    EXPECT_EQ(Mix_Volume(loop, -1), 0);

    // The requested volume is kept while the channel is muted: 0.75 * 128 = 96 appears once the
    // pause is lifted.
    OneShot(2, "thud", 0.75f);
    Play(3, "blip", 1.0f);
    const int shot = Channel(2);
    ASSERT_GE(shot, 0) << "a sound asked for during the pause still starts";
    EXPECT_EQ(Mix_Volume(shot, -1), 0) << "muted";
    EXPECT_EQ(Mix_Volume(Channel(3), -1), 0);

    // The short clip runs out unheard: the pause holds no clock.
    const int blip = Channel(3);
    // The channel number had to be read beforehand, since ChannelsOf no longer lists a sound that
    // has ended. The blip's 0.1 s also fits well inside the thud's 3 s, so the one-shot is still
    // there to be unmuted.
    ASSERT_TRUE(WaitFor([&] { return !Mix_Playing(blip); }, 5.0));

    mixer->SetPaused(false);
    EXPECT_EQ(Mix_Volume(loop, -1), 64);
    EXPECT_EQ(Mix_Volume(shot, -1), 96);
    EXPECT_FALSE(Mix_Playing(blip)) << "lifting the pause brings back no sound that has ended";
}

TEST_F(MixerAudioBackendTest, AnUnknownOrBrokenClipPlaysNothingAndIsWarnedAboutOnce) {
    // Capturing starts after SetUp, so the warning that opening gives about the broken clip is not
    // in it; the one looked for below comes from the one-shot.
    LogCapture log;
    Play(1, "hum");
    Play(1, "nothing");
    Play(1, "nothing");
    OneShot(2, "nothing");
    OneShot(2, "broken");
    EXPECT_EQ(Mix_Playing(-1), 0) << "the unknown clip replaced the source's clip and played nothing";
    int warnings = 0;
    // Three requests named the unknown clip, two through Play and one through PlayOneShot, and
    // they share a single warning.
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
    // With source 100 above, this makes `half` one-shots; if there were 16 channels, they would
    // belong to sources 100 to 107 and the clips below to 200 to 207. The clips alternate between
    // looped and plain, to show that neither kind gives way.
    for (std::uint32_t s = 1; s < half; ++s) OneShot(100 + s, "thud");
    for (std::uint32_t s = 0; s < half; ++s) Play(200 + s, "hum", 1.0f, s % 2 == 0);
    // Everything after this depends on there being no free channel. It needs an even channel
    // count, and the 3 second clips must not run out before the checks are done.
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
    // With the total unchanged below, this clip too must have taken the place of a one-shot rather
    // than a channel of its own.
    Play(302, "blip");
    EXPECT_GE(Channel(302), 0) << "a source's clip finds a channel too";
    EXPECT_EQ(Mix_Playing(-1), MixerAudioBackend::kChannels);
    // Three sounds have taken a channel from a one-shot by now. The capture began after the
    // channels were filled, so it covers just those.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, not for every sound";
}

TEST_F(MixerAudioBackendTest, OnlyOneMixerOpensAtATime) {
    std::string error;
    EXPECT_FALSE(MixerAudioBackend::Open(dataDir.string(), error));
    EXPECT_NE(error.find("open already"), std::string::npos) << error;
    Play(1, "hum");
    EXPECT_TRUE(Mix_Playing(Channel(1))) << "the failed open left the first one alone";
    // The old mixer must go first: in a plain assignment the right side would open a second mixer
    // while the first still existed, and that is refused.
    mixer.reset();
    mixer = MixerAudioBackend::Open(dataDir.string(), error);
    ASSERT_TRUE(mixer) << error;
    Play(1, "blip");
    EXPECT_GE(Channel(1), 0);
}

// The device's stream as the mixer hands it over: the level (RMS) of each side over the
// buffers it measured.
class OutputMeter {
public:
    // SDL_mixer holds a single post-mix callback, so only one meter can be in use at a time. It
    // keeps the raw address of this object, which must stay where it is until the destructor takes
    // the callback away.
    OutputMeter() { Mix_SetPostMix(&OutputMeter::Take, this); }
    ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }

    // Lets the buffer now being mixed go by, then measures `buffers` more; false when the
    // device stalls.
    bool Measure(int buffers) {
        {
            std::lock_guard<std::mutex> hold(lock);
            // Sums and counters are reset together under the lock, so the callback can't add to a
            // half-cleared set. The skipped buffer may still hold sound mixed before the caller's
            // last change; with 8 buffers asked for, the callback must run nine times.
            left = right = 0.0;
            frames = 0;
            skip = 1;
            taken = 0;
        }
        return WaitFor(
            [&] {
                std::lock_guard<std::mutex> hold(lock);
                // More buffers may arrive before the caller reads the level. They do no harm,
                // because the sums are divided by the frames really added and not by the number
                // asked for.
                return taken >= buffers;
            },
            5.0);
    }
    double Left() {
        std::lock_guard<std::mutex> hold(lock);
        // The root of the mean square. The lower bound of 1 gives a level of 0 instead of a
        // division by zero when nothing has been measured.
        return std::sqrt(left / std::max<long>(frames, 1));
    }
    double Right() {
        std::lock_guard<std::mutex> hold(lock);
        return std::sqrt(right / std::max<long>(frames, 1));
    }

private:
    // Called by SDL_mixer on the audio thread with the final mix, hence the lock around everything
    // it shares with the test's thread.
    static void SDLCALL Take(void* self, Uint8* stream, int length) {
        auto& meter = *static_cast<OutputMeter*>(self);
        std::lock_guard<std::mutex> hold(meter.lock);
        if (meter.skip > 0) {
            --meter.skip;
            return;
        }
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        // Bytes to frames, for 16-bit samples in left and right pairs: 4096 bytes are 2048
        // samples, or 1024 frames. A device with another number of channels would be misread, so
        // the test checks for two first.
        const int count = length / int(sizeof(Sint16)) / 2;
        for (int f = 0; f < count; ++f) {
            meter.left += double(samples[2 * f]) * samples[2 * f];
            meter.right += double(samples[2 * f + 1]) * samples[2 * f + 1];
        }
        meter.frames += count;
        ++meter.taken;
    }

    std::mutex lock;
    double left = 0.0, right = 0.0;
    long frames = 0;
    int skip = 0;
    int taken = 0;
};

TEST_F(MixerAudioBackendTest, ASoundsPlaceSetsTheLevelsOfTheTwoSidesItIsHeardOn) {
    ASSERT_EQ(mixer->OutputChannels(), 2);
    constexpr int kBuffers = 8;  // 0.17 s, some twenty periods of the hum
    OutputMeter meter;
    Play(1, "hum", 1.0f, true);
    ASSERT_TRUE(meter.Measure(kBuffers));
    const double centre = meter.Left();
    // The later levels are divided by this one, so a nearly silent reference would make the ratios
    // meaningless.
    ASSERT_GT(centre, 1000.0);
    EXPECT_NEAR(meter.Right() / centre, 1.0, 0.03) << "no place: both sides alike";

    struct Row {
        const char* what;
        SoundPlace place;
        // Pan and gain multiply. Fully to one side, the near side keeps the whole centred level
        // and the far side 0.22 of it; at a gain of 0.5 that gives 0.5 and 0.22 * 0.5 = 0.11.
        double left, right;  // shares of the centred level
    } rows[] = {
        {.what = "hard left", .place = {.pan = -1.0f, .gain = 1.0f}, .left = 1.0, .right = 0.22},
        {.what = "right at half level", .place = {.pan = 1.0f, .gain = 0.5f}, .left = 0.11, .right = 0.5},
        {.what = "a quarter of the level, centred", .place = {.pan = 0.0f, .gain = 0.25f}, .left = 0.25, .right = 0.25},
        {.what = "out of hearing", .place = {.pan = 0.3f, .gain = 0.0f}, .left = 0.0, .right = 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The hum is moved while it plays, without a restart, so each row is measured on the same
        // running loop.
        mixer->Place(1, "Test", row.place);
        EXPECT_EQ(mixer->PlaceOf(Channel(1)), row.place);
        ASSERT_TRUE(meter.Measure(kBuffers));
        EXPECT_NEAR(meter.Left() / centre, row.left, 0.03);
        EXPECT_NEAR(meter.Right() / centre, row.right, 0.03);
    }

    // A sound placed as it starts is heard there from its first buffer; the place goes with
    // the channel when the sound ends, so the next sound on it starts in the centre.
    mixer->Stop(1, "Test");
    Play(2, "hum", 1.0f, true, {.pan = -1.0f, .gain = 1.0f});
    ASSERT_TRUE(meter.Measure(kBuffers));
    EXPECT_NEAR(meter.Right() / centre, 0.22, 0.03);
    mixer->Stop(2, "Test");
    Play(3, "hum", 1.0f, true);
    ASSERT_TRUE(meter.Measure(kBuffers));
    EXPECT_NEAR(meter.Right() / centre, 1.0, 0.03);
}

TEST_F(MixerAudioBackendTest, TheMusicFadesInOnAChannelOfItsOwnAndHandsOverToTheNextLoop) {
    // Gives the mixer its clock before the request, so that the one second fade counts from 0.
    mixer->Update(0.0);
    mixer->SetMusic({"drone", 0.5f, 1.0f});
    const int first = SoundingMusic(0.0);
    ASSERT_GE(first, MixerAudioBackend::kChannels) << "beyond the sounds' channels";
    EXPECT_EQ(Mix_Volume(first, -1), 0) << "it starts from silence";
    mixer->Update(0.5);
    // Halfway through the fade, at half of the target: 0.5 * 0.5 * 128 = 32.
    EXPECT_EQ(Mix_Volume(first, -1), 32);
    mixer->Update(1.0);
    EXPECT_EQ(Mix_Volume(first, -1), 64) << "half of the mixer's 128 once the fade is over";
    mixer->Update(1.5);
    EXPECT_EQ(Mix_Volume(first, -1), 64);

    // Sounds never take the music's channel, even when every one of theirs is busy.
    Mix_Chunk* drone = Mix_GetChunk(first);
    // Asks for one sound more than there are sound channels, so the last must displace another
    // sound. The chunk is compared as well, since a channel that had been taken over would also
    // count as playing.
    for (std::uint32_t s = 0; s <= MixerAudioBackend::kChannels; ++s) OneShot(100 + s, "thud");
    EXPECT_TRUE(Mix_Playing(first));
    EXPECT_EQ(Mix_GetChunk(first), drone);

    mixer->SetMusic({"drone", 0.25f, 1.0f});
    EXPECT_EQ(mixer->MusicChannel(), first) << "the same loop plays on at the new volume";
    mixer->Update(2.0);
    // A change of volume fades from the present level: from 64 at 1.5 towards 32 at 2.5, it is at
    // 48 halfway.
    EXPECT_EQ(Mix_Volume(first, -1), 48);
    mixer->Update(2.5);
    EXPECT_EQ(Mix_Volume(first, -1), 32);

    mixer->SetMusic({"hum", 1.0f, 1.0f});
    const int second = SoundingMusic(2.5);
    ASSERT_GE(second, MixerAudioBackend::kChannels);
    EXPECT_NE(second, first);
    mixer->Update(3.0);
    // The handover began at 2.5. Half a second into it the drone has gone from 32 to 16 and the
    // hum from 0 to 64.
    EXPECT_EQ(Mix_Volume(first, -1), 16) << "the old loop fades out while the new one fades in";
    EXPECT_EQ(Mix_Volume(second, -1), 64);
    mixer->Update(3.5);
    EXPECT_FALSE(Mix_Playing(first)) << "faded out, it stops";
    EXPECT_EQ(Mix_Volume(second, -1), MIX_MAX_VOLUME);

    // Asked for again while it fades out, a loop comes back from where it is.
    mixer->SetMusic({"drone", 0.5f, 1.0f});
    const int third = SoundingMusic(3.5);
    EXPECT_NE(third, second);
    mixer->Update(3.75);
    EXPECT_EQ(Mix_Volume(second, -1), 96);
    // The hum has dropped from 128 to 96 in a quarter of its second. From there it climbs back
    // over the new half second, passing 112 at 4.0 and reaching 128 at 4.25, while the drone fades
    // out over the same time.
    mixer->SetMusic({"hum", 1.0f, 0.5f});
    EXPECT_EQ(mixer->MusicChannel(), second) << "not started over";
    mixer->Update(4.0);
    EXPECT_EQ(Mix_Volume(second, -1), 112);
    mixer->Update(4.25);
    EXPECT_EQ(Mix_Volume(second, -1), MIX_MAX_VOLUME);
    EXPECT_FALSE(Mix_Playing(third)) << "the drone faded out again";

    mixer->SetPaused(true);
    EXPECT_EQ(Mix_Volume(second, -1), 0);
    mixer->Update(4.5);
    EXPECT_EQ(Mix_Volume(second, -1), 0) << "the pause holds through the frames";
    mixer->SetPaused(false);
    EXPECT_EQ(Mix_Volume(second, -1), MIX_MAX_VOLUME);

    mixer->SetMusic({"", 0.0f, 1.0f});
    // The music channel is given up at once, although the hum stays audible on it until its fade
    // ends.
    EXPECT_EQ(mixer->MusicChannel(), -1);
    mixer->Update(5.0);
    // The fade counts from the last Update at 4.5, so 5.0 is halfway from 128 to silence and 5.5
    // is the end.
    EXPECT_EQ(Mix_Volume(second, -1), 64);
    mixer->Update(5.5);
    EXPECT_FALSE(Mix_Playing(second));
}

TEST_F(MixerAudioBackendTest, AMusicLoopIsMadeAwayFromTheFrameAndPlaysOnceMade) {
    EXPECT_TRUE(mixer->HasClip("drone")) << "a loop not made yet can play";
    mixer->SetMusic({"drone", 1.0f, 0.0f});
    const int channel = SoundingMusic(0.0);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "no fade asked for";
    ASSERT_TRUE(Mix_GetChunk(channel));
    // The length is in bytes: rate times channels times two bytes, for exactly one second. Stereo
    // at 48000 Hz would give 192000. Anything longer or shorter would put a gap or a jump into the
    // loop.
    EXPECT_EQ(Mix_GetChunk(channel)->alen, Uint32(mixer->Rate() * mixer->OutputChannels() * 2))
        << "one second of 16-bit samples";

    // A source playing the same loop finds it made.
    Play(1, "drone", 1.0f, true);
    // The same chunk pointer means that music and sounds share one set of samples.
    EXPECT_EQ(Mix_GetChunk(Channel(1)), Mix_GetChunk(channel));

    LogCapture log;
    mixer->SetMusic({"nothing", 1.0f, 0.0f});
    EXPECT_EQ(mixer->MusicChannel(), -1);
    // The old loop is stopped by Update, not by SetMusic; with a fade of 0 the next frame is
    // enough.
    mixer->Update(0.1);
    EXPECT_FALSE(Mix_Playing(channel)) << "an unknown loop silences the one before";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'nothing'"));

    // A loop replaced before it is made is never heard, not even once it is made.
    mixer->SetMusic({"wind", 1.0f, 0.0f});
    mixer->SetMusic({"", 0.0f, 0.0f});
    EXPECT_EQ(mixer->MusicChannel(), -1);
    // Nothing can be waited for when the point is that nothing happens, so this lets at least 200
    // ms of real time pass, calling Update all along to give a finished loop the chance to start.
    for (int frame = 0; frame < 20; ++frame) {
        SDL_Delay(10);
        mixer->Update(0.2 + frame * 0.01);
    }
    // The drone on source 1 loops, so it is still counted; the wind would have made it two.
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the source's drone";
}

TEST(MixerAudioBackend, OpeningWithoutASoundsFileFailsWithItsPath) {
    // This test has no fixture, so it picks the dummy driver itself and does not depend on which
    // tests ran before it.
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
    // The same file is read a second time, apart from the mixer, to have names and lengths to hold
    // the mixer's answers against.
    SoundBank bank;
    std::vector<std::string> problems;
    ASSERT_TRUE(bank.LoadFile(test::DataDir() + "/sounds.json", problems));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(bank.Recipes().empty());
    for (const SoundRecipe& recipe : bank.Recipes()) {
        EXPECT_TRUE(mixer->HasClip(recipe.name)) << recipe.name;
        EXPECT_FLOAT_EQ(mixer->ClipLength(recipe.name), recipe.length) << recipe.name;
    }
    mixer->PlayOneShot({1, "Hero", "roll", 1.0f, false, {}});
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
        // Kept before the move, which leaves `opened` null. Audio owns the mixer from then on, and
        // this pointer is good only until the backend is replaced.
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
        // Replacing the backend also closes the mixer, without which the next test could not open
        // one.
        Audio::UseSilentBackend();
    }

    // As a member it is built before SetUp runs, so the silent backend its engine installs is in
    // place before the mixer replaces it. It is destroyed after TearDown.
    test::TestWorld world;
    // The pointers here are borrowed: Audio owns the mixer, the scene owns the object and its
    // source. A test that changes the backend has to set `mixer` again.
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
    // The one-shot's own volume is multiplied by the source's: 0.5 * 0.5 * 128 = 32.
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
    // Index 1 is the one-shot, after the main clip. With at(), a missing channel throws and fails
    // the test instead of reading past the end.
    const int shot = mixer->ChannelsOf(source->Id()).at(1);
    EXPECT_EQ(Mix_Volume(shot, -1), 0) << "started during the pause, so muted";
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(shot, -1), MIX_MAX_VOLUME);
}

TEST_F(MixerSoundSourceTest, ASourceLeftOfTheCameraPlaysOnTheLeftAndFollowsTheCameraAsItTurns) {
    world.scene().CreateObject("Camera").Add<Camera>();
    hero->SetPosition({-4.0f, 0.0f, 0.0f});
    world.Frame();
    source->loop = true;
    source->SetClip({"hum"});
    source->Play();
    const int channel = mixer->ChannelsOf(source->Id()).at(0);
    // No frame has run since Play, so the place must have been handed over with the clip as it
    // started.
    EXPECT_FLOAT_EQ(mixer->PlaceOf(channel).pan, -1.0f);
    world.scene().Find("Camera")->SetRotation(YawRotation(180.0f));
    // The source is not played again; running a frame is what carries the camera's new direction
    // to the channel that is already sounding.
    world.Frame();
    EXPECT_FLOAT_EQ(mixer->PlaceOf(channel).pan, 1.0f) << "turned round, the camera has it on its right";
}

TEST_F(MixerSoundSourceTest, ASceneLoopFadesInOnTheMixerAndTheGlobalPauseMutesIt) {
    world.Load(R"({"objects": [{"name": "Music", "components": [
        {"type": "MusicLoop", "clip": "drone", "volume": 0.5}]}]})");
    // The music is made in the background here too, so frames are run until it sounds. How much of
    // the fade has passed by then is not known, so the volume is checked only after two further
    // seconds.
    ASSERT_TRUE(WaitFor(
        [&] {
            world.Frame();
            return mixer->MusicChannel() >= 0 && Mix_Playing(mixer->MusicChannel());
        },
        5.0));
    const int channel = mixer->MusicChannel();
    world.Step(2.0);
    EXPECT_EQ(Mix_Volume(channel, -1), 64) << "faded in to the loop's volume";
    Audio::SetPaused(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    world.Step(0.5);
    EXPECT_TRUE(Mix_Playing(channel));
    // Stepping the world moves the music on but must not write its volume back to the channel
    // while the pause lasts.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
}

TEST_F(MixerSoundSourceTest, AMixerSetDuringThePauseStartsMuted) {
    Audio::SetPaused(true);
    // The first mixer has to close before another can open. From here until it is set again below,
    // `mixer` points at a destroyed object.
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
    // The pause was set before this mixer existed, so the new backend must have been told of it
    // when it was installed.
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    Audio::SetPaused(false);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

}  // namespace
}  // namespace velmora
