#pragma once
// The backend of windowed runs: SDL2_mixer plays the clips of <data>/sounds.json, synthesised
// when it opens. Each sound source has at most one main channel (its clip) and any number of
// one-shot channels; a sound's place sets its channel's left and right levels. The music loop
// has two channels of its own beyond the sounds', so that one loop fades out while the next
// fades in. The global pause mutes every channel instead of pausing the mixer, so clips run
// on unheard, as Audio.h asks. Only one can be open at a time (the mixer's channels are
// process-wide). Main thread only.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBank.h"

struct Mix_Chunk;

namespace velmora {

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kRate = 48000;
    // Channels for sounds; the music's two come after them.
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 2;

    // Opens the sound device and synthesises every clip of <dataDir>/sounds.json but the loops,
    // which are synthesised when first asked for: a music loop on a thread of its own, so that
    // no frame waits for it (it starts once made), a loop played by a sound source there and
    // then. Nullptr, with `error` set, when there is no sound device, the file cannot be read,
    // or a mixer is open already; clips with a bad field are warned about and left out.
    static std::unique_ptr<MixerAudioBackend> Open(const std::string& dataDir, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Play(const SoundRequest& request) override;
    void PlayOneShot(const SoundRequest& request) override;
    void Stop(std::uint32_t source, std::string_view sourceName) override;
    void Place(std::uint32_t source, std::string_view sourceName, const SoundPlace& place) override;
    void SetMusic(const MusicRequest& request) override;
    void SetPaused(bool paused) override;
    void Update(double clock) override;
    float ClipLength(std::string_view clip) const override;

    // The clip can play (a loop not made yet counts).
    bool HasClip(std::string_view clip) const;
    // The mixer channels now sounding for the source, its main channel first.
    std::vector<int> ChannelsOf(std::uint32_t source) const;
    // The place the channel's sound was last given.
    SoundPlace PlaceOf(int channel) const;
    // The channel of the music loop asked for last, or -1 when there is none; it sounds once
    // the loop is made.
    int MusicChannel() const;
    // Samples per second and per-frame channel count of the open device.
    int Rate() const { return rate; }
    int OutputChannels() const { return outputChannels; }

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // kept alive as long as the chunk plays from them
        Mix_Chunk* chunk = nullptr;
        bool rendered = false;
        std::future<std::vector<std::int16_t>> making;  // a loop being made on another thread
    };
    // What we last started on a mixer channel; it is over once the mixer no longer plays it.
    struct ChannelUse {
        std::uint32_t source = 0;  // 0: nothing
        bool oneShot = false;
        bool loop = false;
        std::uint64_t order = 0;  // start order, for taking the oldest sound when all are busy
        int volume = 0;           // 0..128, as asked; heard only while the pause is off
        SoundPlace place;
    };
    // One of the two music channels: its level moves toward `target` at `speed` per second.
    struct MusicVoice {
        int channel = 0;
        std::string clip;       // empty: silent and free
        std::size_t index = 0;  // the clip's place in the bank
        bool started = false;   // until then its loop is being made
        float level = 0.0f;
        float target = 0.0f;
        float speed = 0.0f;
        int applied = -1;  // the channel volume last set, 0..128
    };

    MixerAudioBackend() = default;
    // Synthesises the bank's clip `index` (or waits for the thread making it) and hands it to
    // the mixer.
    void Render(std::size_t index);
    // Starts making the clip `index` on another thread, unless it is made or being made.
    void MakeSoon(std::size_t index);
    // The clip is made and can play; one whose thread has finished is handed to the mixer.
    bool Made(std::size_t index);
    // The bank's place of a loop that can be played, or -1 (warned about once).
    int MusicIndex(std::string_view clip);
    // The voice's loop starts if it is made.
    void StartIfMade(MusicVoice& voice);
    void Free(MusicVoice& voice);
    // `preferred`: the channel the source last played its clip on, or -1.
    void Start(const SoundRequest& request, bool oneShot, int preferred);
    const Clip* FindClip(std::string_view name);
    int MainChannelOf(std::uint32_t source) const;
    // A channel to start on: `preferred` if given, a silent one, or the oldest one-shot.
    int PickChannel(int preferred);
    bool Sounding(int channel) const;
    // Sets the channel's left and right levels (or, on one speaker, its distance).
    void ApplyPlace(int channel, const SoundPlace& place);
    // The voice's level reaches `target` in `seconds` (at once for 0).
    static void FadeTo(MusicVoice& voice, float target, float seconds);
    void ApplyMusicVolume(MusicVoice& voice);

    SoundBank bank;
    std::vector<Clip> clips;  // in the bank's order
    std::vector<ChannelUse> channels;
    MusicVoice music[kMusicChannels];
    int currentMusic = -1;  // the voice of the loop asked for last
    double lastClock = 0.0;
    bool clockStarted = false;
    std::unordered_set<std::string> warnedClips;
    std::uint64_t nextOrder = 1;
    bool paused = false;
    bool warnedBusy = false;
    int rate = kRate;
    int outputChannels = 2;
    bool deviceOpen = false;
};

}  // namespace velmora
