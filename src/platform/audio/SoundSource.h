#pragma once
// A sound source on a scene object: plays its clip (replacing what it played) and one-shots on
// top, through the audio backend. A source whose object goes inactive, or that is disabled,
// stops and plays nothing until it is active again.

#include <cstdint>
#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class SoundSource : public Behaviour {
public:
    SoundClip clip;
    // 0..1; a value outside is warned about once and played at the nearest bound.
    float volume = 1.0f;
    bool loop = false;
    // Plays `clip` when the behaviour starts.
    bool playOnStart = false;

    static void Describe(Fields<SoundSource>& f) {
        f("clip", &SoundSource::clip);
        f("volume", &SoundSource::volume).Require(ZeroToOne, "a volume, 0..1");
        f("loop", &SoundSource::loop);
        f("playOnStart", &SoundSource::playOnStart);
    }

    SoundSource();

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

protected:
    void OnDeactivated() override;

private:
    float EffectiveVolume(float scale) const;

    std::uint32_t id;
    bool playing = false;
    bool oneShotsPlayed = false;   // since the last Stop: deactivation must stop them too
    double startTime = 0.0;        // Audio::Clock() at Play
    std::uint64_t startFrame = 0;  // GameTime::frameCount at Play
    float length = 0.0f;           // seconds of the clip that plays
    std::string path;              // the object's path, rewritten for each call to the backend
};

}  // namespace velmora
