/*
 * Starts and stops a source's sounds in the backend and keeps their place up to date. Play and
 * PlayOneShot go through Follow, which registers the source with the scene's SoundSpace and notes
 * when the sound ends. The space then calls FollowPlace until the last end has passed.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundSpace.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {
namespace {

std::uint32_t nextId = 1;

}  // namespace

SoundSource::SoundSource() : id(nextId++) {}

// The space holds a plain pointer to this source, so it must be taken off the list before the
// source goes.
SoundSource::~SoundSource() { LeaveSpace(); }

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

// LeaveSpace zeroes the end times, so any change of space has to happen before the new end is
// stored. A new clip replaces the old clip's end, while one-shots overlap and keep the latest:
// ends at 5 s and 3 s leave 5 s.
SoundPlace SoundSource::Follow(double seconds, bool isClip) {
    if (!spatial) return {};
    SoundSpace* found = GetScene().FindSystem<SoundSpace>();
    if (!found) return {};
    if (space != found) {
        LeaveSpace();
        space = found;
        space->Track(*this);
    }
    place = found->PlaceOf(Object().Position());
    const double end = Audio::Clock() + seconds;
    if (isClip)
        clipUntil = end;
    else
        shotsUntil = std::max(shotsUntil, end);
    return place;
}

void SoundSource::LeaveSpace() {
    if (space) space->Untrack(*this);
    space = nullptr;
    clipUntil = shotsUntil = 0.0;
}

void SoundSource::Play() {
    if (clip.IsEmpty() || !IsActiveAndEnabled()) return;
    Object().WritePath(path);
    length = Audio::ClipLength(clip);
    const SoundPlace where = Follow(loop ? std::numeric_limits<double>::infinity() : length, true);
    Audio::Backend().Play({id, path, clip.name, EffectiveVolume(1.0f), loop, where});
    playing = true;
    startTime = Audio::Clock();
    startFrame = GameTime::frameCount;
}

void SoundSource::Stop() {
    playing = false;
    oneShotsPlayed = false;
    LeaveSpace();
    Object().WritePath(path);
    Audio::Backend().Stop(id, path);
}

bool SoundSource::IsPlaying() const {
    if (!playing) return false;
    // A clip of length 0 would fail the time test at once, so the frame it started in counts as
    // playing.
    if (loop || GameTime::frameCount == startFrame) return true;
    return Audio::Clock() + GameTime::tolerance < startTime + length;
}

void SoundSource::PlayOneShot(const SoundClip& oneShot, float volumeScale) {
    if (oneShot.IsEmpty() || !IsActiveAndEnabled()) return;
    Object().WritePath(path);
    const SoundPlace where = Follow(Audio::ClipLength(oneShot), false);
    Audio::Backend().PlayOneShot({id, path, oneShot.name, EffectiveVolume(volumeScale), false, where});
    oneShotsPlayed = true;
}

bool SoundSource::FollowPlace(const SoundSpace& from, double clock) {
    if (clock > std::max(clipUntil, shotsUntil) + GameTime::tolerance) {
        // Over: the space drops it from its list itself.
        space = nullptr;
        clipUntil = shotsUntil = 0.0;
        return false;
    }
    const SoundPlace now = from.PlaceOf(Object().Position());
    // The comparison is with the place last sent, so slow drift adds up: at 0.004 a frame, the
    // third frame reaches 0.012 and is sent.
    if (std::abs(now.pan - place.pan) < SoundSpace::kPlaceStep &&
        std::abs(now.gain - place.gain) < SoundSpace::kPlaceStep)
        return true;
    place = now;
    Object().WritePath(path);
    Audio::Backend().Place(id, path, place);
    return true;
}

void SoundSource::OnDeactivated() {
    // One-shots stop too: a boss's roar must not outlive the boss.
    if (playing || oneShotsPlayed) Stop();
    LeaveSpace();
}

}  // namespace velmora
