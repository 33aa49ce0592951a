#include "platform/audio/SoundSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {
namespace {

std::uint32_t nextId = 1;

}  // namespace

SoundSource::SoundSource() : id(nextId++) {}

void SoundSource::OnCreate() {
    if (volume < 0.0f || volume > 1.0f)
        Log::Warning("sound source on '" + Object().Path() + "': volume " + std::to_string(volume) +
                     " is outside 0..1; it plays at " + std::to_string(std::clamp(volume, 0.0f, 1.0f)));
}

void SoundSource::OnStart() {
    if (playOnStart) Play();
}

float SoundSource::EffectiveVolume(float scale) const { return std::clamp(volume * scale, 0.0f, 1.0f); }

void SoundSource::SetClip(const SoundClip& newClip) {
    if (newClip == clip) return;
    if (playing) Stop();
    clip = newClip;
}

void SoundSource::Play() {
    if (clip.IsEmpty() || !IsActiveAndEnabled()) return;
    Object().WritePath(path);
    Audio::Backend().Play({id, path, clip.name, EffectiveVolume(1.0f), loop});
    playing = true;
    startTime = Audio::Clock();
    startFrame = GameTime::frameCount;
    length = Audio::ClipLength(clip);
}

void SoundSource::Stop() {
    playing = false;
    oneShotsPlayed = false;
    Object().WritePath(path);
    Audio::Backend().Stop(id, path);
}

bool SoundSource::IsPlaying() const {
    if (!playing) return false;
    if (loop || GameTime::frameCount == startFrame) return true;
    return Audio::Clock() + GameTime::tolerance < startTime + length;
}

void SoundSource::PlayOneShot(const SoundClip& oneShot, float volumeScale) {
    if (oneShot.IsEmpty() || !IsActiveAndEnabled()) return;
    Object().WritePath(path);
    Audio::Backend().PlayOneShot({id, path, oneShot.name, EffectiveVolume(volumeScale), false});
    oneShotsPlayed = true;
}

void SoundSource::OnDeactivated() {
    // One-shots stop too: a boss's roar must not outlive the boss.
    if (playing || oneShotsPlayed) Stop();
}

}  // namespace velmora
