/*
 * Holds the one backend, the pause flag and the music request. PlayMusic and StopMusic only edit
 * the wanted music; Update compares it with what was last sent and passes on the difference.
 * Replacing the backend forgets what was sent, so music still wanted is sent again.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundClip.h"
#include "platform/scene/GameTime.h"

namespace velmora {
namespace {

struct Music {
    std::uint32_t owner = 0;
    std::string clip;
    float volume = 0.0f;
};

Music wanted;
Music sent;  // what the backend was last told

}  // namespace

std::unique_ptr<AudioBackend>& Audio::Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

AudioBackend& Audio::Backend() {
    std::unique_ptr<AudioBackend>& backend = Slot();
    if (!backend) {
        backend = std::make_unique<SilentAudioBackend>();
        if (paused) backend->SetPaused(true);
        sent = {};
    }
    return *backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Slot() = std::move(backend);
    if (Slot() && paused) Slot()->SetPaused(true);
    // The new backend plays no music yet: the next Update tells it.
    sent = {};
}

SilentAudioBackend& Audio::UseSilentBackend(const std::string& dataDir) {
    auto silent =
        dataDir.empty() ? std::make_unique<SilentAudioBackend>() : std::make_unique<SilentAudioBackend>(dataDir);
    // Taken before the move; the object keeps its address, so the reference holds until another
    // backend replaces it.
    SilentAudioBackend& ref = *silent;
    SetBackend(std::move(silent));
    return ref;
}

void Audio::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    Backend().SetPaused(value);
}

void Audio::PlayMusic(std::uint32_t owner, const SoundClip& clip, float volume) {
    wanted.owner = owner;
    wanted.clip = clip.name;
    wanted.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::StopMusic(std::uint32_t owner) {
    // If owner 2 starts its music before owner 1 stops, the late stop does not cancel the new
    // request.
    if (wanted.owner != owner) return;
    wanted.owner = 0;
    wanted.clip.clear();
}

const std::string& Audio::MusicClip() { return wanted.clip; }

void Audio::Update() {
    // Fetched before the comparison, because creating a backend here clears `sent`.
    AudioBackend& backend = Backend();
    // Stopping keeps the old volume in `wanted`, so without this a volume difference alone would
    // send a request for no clip.
    const bool silentBoth = wanted.clip.empty() && sent.clip.empty();
    if (!silentBoth && (wanted.clip != sent.clip || wanted.volume != sent.volume)) {
        backend.SetMusic({wanted.clip, wanted.volume, kMusicFade});
        sent = wanted;
    }
    backend.Update(Clock());
}

float Audio::ClipLength(const SoundClip& clip) { return clip.IsEmpty() ? 0.0f : Backend().ClipLength(clip.name); }

double Audio::Clock() { return GameTime::unscaledTime; }

void Audio::Reset() {
    SetPaused(false);
    // `sent` is kept, so the next Update sees the difference and fades out music still playing.
    wanted = {};
}

}  // namespace velmora
