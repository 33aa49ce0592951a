#pragma once
// The backend of headless runs and tests: plays nothing and records every call, with the game
// time at which it came. Clip lengths come from <data>/sounds.json when the file exists:
//   {"clips": [{"name": "roll", "length": 0.45}, ...]}
// (other keys of a clip are the synthesiser's and are ignored here).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace velmora {

enum class SoundCall { Play, PlayOneShot, Stop, SetPaused };

struct SoundRecord {
    SoundCall call = SoundCall::Play;
    std::string source;   // path of the source's object; empty for SetPaused
    std::string clip;     // empty for Stop and SetPaused
    float volume = 0.0f;  // 0..1, as the source asked (one-shots: source volume × scale)
    bool loop = false;
    // Play and PlayOneShot: the global pause was on, so the sound went unheard.
    // SetPaused: the new state.
    bool paused = false;
    double time = 0.0;  // seconds of scaled game time (GameTime::time)
};

class SilentAudioBackend : public AudioBackend {
public:
    SilentAudioBackend() = default;
    // Reads clip lengths from <dataDir>/sounds.json if it exists; a bad file is logged and
    // leaves the lengths it could not read at 0.
    explicit SilentAudioBackend(const std::string& dataDir);

    void Play(const SoundRequest& request) override;
    void PlayOneShot(const SoundRequest& request) override;
    void Stop(std::uint32_t source, std::string_view sourceName) override;
    void SetPaused(bool paused) override;
    float ClipLength(std::string_view clip) const override;

    // Seconds.
    void SetClipLength(const std::string& clip, float seconds);

    const std::vector<SoundRecord>& Records() const { return records; }
    // Play and PlayOneShot records of `clip`, heard or not.
    int PlayCount(std::string_view clip) const;
    void Clear() { records.clear(); }
    // On by default. Off, calls are no longer recorded (each record holds two texts): for long
    // runs in which nobody reads them, such as the benchmarks.
    void SetRecording(bool on) { recording = on; }

private:
    void Record(SoundCall call, const SoundRequest& request);

    std::unordered_map<std::string, float> lengths;
    std::vector<SoundRecord> records;
    bool paused = false;
    bool recording = true;
};

}  // namespace velmora
