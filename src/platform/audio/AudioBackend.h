#pragma once
// What plays the sounds: the mixer in windowed runs, a silent recorder in headless runs and
// tests. Sound sources talk to it only through Audio::Backend().

#include <cstdint>
#include <string_view>

namespace velmora {

// One start of a clip on a sound source.
struct SoundRequest {
    std::uint32_t source = 0;     // the sound source's id, unique in the process
    std::string_view sourceName;  // path of the source's scene object, for logs and records
    std::string_view clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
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
    // The global pause: while on, nothing is heard. Clocks run on: a clip that ends during the
    // pause is over, a looping clip is heard again when the pause lifts.
    virtual void SetPaused(bool paused) = 0;
    // Seconds; 0 when the backend does not know the clip.
    virtual float ClipLength(std::string_view clip) const = 0;
};

}  // namespace velmora
