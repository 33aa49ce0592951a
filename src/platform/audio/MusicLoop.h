#pragma once
// The music or ambience loop of a scene: while its object is active and it is enabled, `clip`
// loops quietly under the other sounds on the music channel. A scene that loads with another
// loop fades from the old one to it; one that loads with the same clip leaves it playing on.
// The global sound pause mutes it like every other sound.

#include <cstdint>

#include "platform/audio/SoundClip.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class MusicLoop : public Behaviour {
public:
    SoundClip clip;
    // 0..1, on top of the clip's own level.
    float volume = 0.3f;

    static void Describe(Fields<MusicLoop>& f) {
        f("clip", &MusicLoop::clip);
        f("volume", &MusicLoop::volume).Require(ZeroToOne, "a volume, 0..1");
    }

    MusicLoop();

    // The loop's name in Audio's music requests, unique in the process.
    std::uint32_t Id() const { return id; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::uint32_t id;
};

}  // namespace velmora
