#pragma once
// What plays the sounds: the mixer in windowed runs, a silent recorder in headless runs and
// tests. Sound sources and the music loop talk to it only through Audio::Backend().

#include <cstdint>
#include <string_view>

namespace velmora {

// Where a sound is heard from, relative to the listener: -1 all left .. 1 all right, and the
// share of its volume that reaches the listener. Sounds with no place (interface clicks) keep
// the centre at full level.
struct SoundPlace {
    float pan = 0.0f;
    float gain = 1.0f;

    bool operator==(const SoundPlace&) const = default;
};

// One start of a clip on a sound source.
struct SoundRequest {
    std::uint32_t source = 0;     // the sound source's id, unique in the process
    std::string_view sourceName;  // path of the source's scene object, for logs and records
    std::string_view clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    SoundPlace place;
};

// The loop that plays under a scene.
struct MusicRequest {
    std::string_view clip;  // empty: none
    float volume = 1.0f;    // 0..1
    float fade = 0.0f;      // seconds over which it takes over from the one before
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source's own clip starts from its beginning, replacing the clip the source played.
    virtual void Play(const SoundRequest& request) = 0;
    // A clip on top of whatever the source plays; it runs to its end and does not loop.
    virtual void PlayOneShot(const SoundRequest& request) = 0;
    // Everything the source plays stops, its one-shots included.
    virtual void Stop(std::uint32_t source, std::string_view sourceName) = 0;
    // Everything the source plays is heard from `place` from now on.
    virtual void Place(std::uint32_t source, std::string_view sourceName, const SoundPlace& place) = 0;
    // The music loop from now on, on a channel of its own that no sound takes: a new clip fades
    // in from its start while the one before fades out; the clip already playing only moves to
    // the new volume; no clip fades the loop out.
    virtual void SetMusic(const MusicRequest& request) = 0;
    // The global pause: while on, nothing is heard, the music included. Clocks run on: a clip
    // that ends during the pause is over, a looping clip is heard again when the pause lifts.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame, at `clock` seconds of Audio::Clock(): fades move on.
    virtual void Update(double /*clock*/) {}
    // Seconds; 0 when the backend does not know the clip.
    virtual float ClipLength(std::string_view clip) const = 0;
};

}  // namespace velmora
