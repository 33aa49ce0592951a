#pragma once
// The backend of headless runs and tests: plays nothing and records every call, with the game
// time at which it came. Clip lengths come from <data>/sounds.json when the file exists:
//   {"clips": [{"name": "roll", "length": 0.45}, ...]}
// (other keys of a clip are the synthesiser's and are ignored here).

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipTable.h"

namespace velmora {

enum class SoundCall { Play, PlayOneShot, Stop, Place, SetMusic, SetPaused };

struct SoundRecord {
    SoundCall call = SoundCall::Play;
    std::string source;   // path of the source's object; empty for SetMusic and SetPaused
    std::string clip;     // empty for Stop, Place and SetPaused; SetMusic: the loop, or none
    float volume = 0.0f;  // 0..1, as the source asked (one-shots: source volume × scale)
    bool loop = false;
    // Play, PlayOneShot and SetMusic: the global pause was on, so the sound went unheard.
    // SetPaused: the new state.
    bool paused = false;
    double time = 0.0;  // seconds of scaled game time (GameTime::time)
    // Play, PlayOneShot and Place: where the sound is heard from (see SoundPlace).
    float pan = 0.0f;
    float gain = 1.0f;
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
    void Place(std::uint32_t source, std::string_view sourceName, const SoundPlace& place) override;
    void SetMusic(const MusicRequest& request) override;
    void SetPaused(bool paused) override;
    float ClipLength(std::string_view clip) const override;

    // Seconds.
    void SetClipLength(const std::string& clip, float seconds);

    const std::vector<SoundRecord>& Records() const { return records; }
    // Play and PlayOneShot records of `clip`, heard or not.
    int PlayCount(std::string_view clip) const;
    void Clear() { records.clear(); }
    // The music loop it was last told to play; empty for none. Kept while recording is off.
    const std::string& Music() const { return music; }
    float MusicVolume() const { return musicVolume; }
    // A loop plays and the pause is off.
    bool MusicHeard() const { return !music.empty() && !paused; }
    // On by default. Off, calls are no longer recorded (each record holds two texts): for long
    // runs in which nobody reads them, such as the benchmarks.
    void SetRecording(bool on) { recording = on; }

private:
    void Record(SoundCall call, const SoundRequest& request);

    ClipTable<float> lengths;
    std::vector<SoundRecord> records;
    std::string music;
    float musicVolume = 0.0f;
    bool paused = false;
    bool recording = true;
};

}  // namespace velmora
