#include "platform/audio/Audio.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundClip.h"
#include "platform/scene/GameTime.h"

namespace velmora {

std::unique_ptr<AudioBackend>& Audio::Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

AudioBackend& Audio::Backend() {
    std::unique_ptr<AudioBackend>& backend = Slot();
    if (!backend) {
        backend = std::make_unique<SilentAudioBackend>();
        if (paused) backend->SetPaused(true);
    }
    return *backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Slot() = std::move(backend);
    if (Slot() && paused) Slot()->SetPaused(true);
}

SilentAudioBackend& Audio::UseSilentBackend(const std::string& dataDir) {
    auto silent =
        dataDir.empty() ? std::make_unique<SilentAudioBackend>() : std::make_unique<SilentAudioBackend>(dataDir);
    SilentAudioBackend& ref = *silent;
    SetBackend(std::move(silent));
    return ref;
}

void Audio::SetPaused(bool value) {
    if (value == paused) return;
    paused = value;
    Backend().SetPaused(value);
}

float Audio::ClipLength(const SoundClip& clip) { return clip.IsEmpty() ? 0.0f : Backend().ClipLength(clip.name); }

double Audio::Clock() { return GameTime::unscaledTime; }

void Audio::Reset() { SetPaused(false); }

}  // namespace velmora
