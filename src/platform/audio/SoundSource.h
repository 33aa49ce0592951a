#pragma once
// A sound source on a scene object: plays its clip (replacing what it played) and one-shots on
// top, through the audio backend. A source whose object goes inactive, or that is disabled,
// stops and plays nothing until it is active again. A spatial source is heard from its
// object's place relative to the scene's listener (see SoundSpace), following it while its
// sounds play.

#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundClip.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class SoundSpace;

class SoundSource : public Behaviour {
public:
    SoundClip clip;
    // 0..1; a value outside is warned about once and played at the nearest bound.
    float volume = 1.0f;
    bool loop = false;
    // Plays `clip` when the behaviour starts.
    bool playOnStart = false;
    // Heard from the object's place; off for interface sounds, which stay in the centre.
    bool spatial = true;

    static void Describe(Fields<SoundSource>& f) {
        f("clip", &SoundSource::clip);
        f("volume", &SoundSource::volume).Require(ZeroToOne, "a volume, 0..1");
        f("loop", &SoundSource::loop);
        f("playOnStart", &SoundSource::playOnStart);
        f("spatial", &SoundSource::spatial);
    }

    SoundSource();
    ~SoundSource() override;

    void OnCreate() override;
    void OnStart() override;

    // Changes the clip; a clip that was playing stops.
    void SetClip(const SoundClip& newClip);
    // Starts `clip` from its beginning. Nothing when there is no clip or the source is not
    // active and enabled.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // The clip plays: looping, or for its length in seconds of real time since Play (a clip
    // of unknown length, 0 s, counts as playing until the next frame). One-shots do not count.
    bool IsPlaying() const;
    // Plays `oneShot` once on top of the clip at `volumeScale` × `volume`.
    void PlayOneShot(const SoundClip& oneShot, float volumeScale = 1.0f);

    // The backend's name for this source, unique in the process.
    std::uint32_t Id() const { return id; }
    // Where its sounds were last heard from.
    const SoundPlace& Place() const { return place; }

    // For the space, once a frame at `clock` (Audio::Clock()): false once every sound of the
    // source is over, and the space lets it go; otherwise the backend hears its new place if
    // it moved by SoundSpace::kPlaceStep or more.
    bool FollowPlace(const SoundSpace& space, double clock);

protected:
    void OnDeactivated() override;

private:
    float EffectiveVolume(float scale) const;
    // The clip (replacing the one before) or a one-shot of `seconds` (a loop: for ever) starts
    // now: where it is heard from; the space follows the source until its sounds end.
    SoundPlace Follow(double seconds, bool isClip);
    void LeaveSpace();

    std::uint32_t id;
    bool playing = false;
    bool oneShotsPlayed = false;   // since the last Stop: deactivation must stop them too
    double startTime = 0.0;        // Audio::Clock() at Play
    std::uint64_t startFrame = 0;  // GameTime::frameCount at Play
    float length = 0.0f;           // seconds of the clip that plays
    std::string path;              // the object's path, rewritten for each call to the backend
    SoundSpace* space = nullptr;   // following this source's sounds, while they are heard
    double clipUntil = 0.0;        // Audio::Clock() at which the clip ends
    double shotsUntil = 0.0;       // and the last one-shot
    SoundPlace place;
};

}  // namespace velmora
