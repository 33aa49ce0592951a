#pragma once
// The backend of windowed runs: SDL2_mixer plays the clips of <data>/sounds.json, synthesised
// when it opens. Each sound source has at most one main channel (its clip) and any number of
// one-shot channels. The global pause mutes every channel instead of pausing the mixer, so
// clips run on unheard, as Audio.h asks. Only one can be open at a time (the mixer's channels
// are process-wide). Main thread only.

#include <cstdint>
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
    static constexpr int kChannels = 32;

    // Opens the sound device and synthesises every clip of <dataDir>/sounds.json. Nullptr, with
    // `error` set, when there is no sound device, the file cannot be read, or a mixer is open
    // already; clips with a bad field are warned about and left out.
    static std::unique_ptr<MixerAudioBackend> Open(const std::string& dataDir, std::string& error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Play(const SoundRequest& request) override;
    void PlayOneShot(const SoundRequest& request) override;
    void Stop(std::uint32_t source, std::string_view sourceName) override;
    void SetPaused(bool paused) override;
    float ClipLength(std::string_view clip) const override;

    bool HasClip(std::string_view clip) const;
    // The mixer channels now sounding for the source, its main channel first.
    std::vector<int> ChannelsOf(std::uint32_t source) const;
    // Samples per second and per-frame channel count of the open device.
    int Rate() const { return rate; }
    int OutputChannels() const { return outputChannels; }

private:
    struct Clip {
        std::vector<std::int16_t> samples;  // kept alive as long as the chunk plays from them
        Mix_Chunk* chunk = nullptr;
    };
    // What we last started on a mixer channel; it is over once the mixer no longer plays it.
    struct ChannelUse {
        std::uint32_t source = 0;  // 0: nothing
        bool oneShot = false;
        bool loop = false;
        std::uint64_t order = 0;  // start order, for taking the oldest sound when all are busy
        int volume = 0;           // 0..128, as asked; heard only while the pause is off
    };

    MixerAudioBackend() = default;
    // `preferred`: the channel the source last played its clip on, or -1.
    void Start(const SoundRequest& request, bool oneShot, int preferred);
    const Clip* FindClip(std::string_view name);
    int MainChannelOf(std::uint32_t source) const;
    // A channel to start on: `preferred` if given, a silent one, or the oldest one-shot.
    int PickChannel(int preferred);
    bool Sounding(int channel) const;

    SoundBank bank;
    std::vector<Clip> clips;  // in the bank's order
    std::vector<ChannelUse> channels;
    std::unordered_set<std::string> warnedClips;
    std::uint64_t nextOrder = 1;
    bool paused = false;
    bool warnedBusy = false;
    int rate = kRate;
    int outputChannels = 2;
    bool deviceOpen = false;
};

}  // namespace velmora
