#pragma once
// The ears of a scene, at the camera's place and facing its way. A sound to the left of the
// view pans left; its level falls with distance, and a little when it comes from behind.

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Placement.h"

namespace velmora {

struct SoundListener {
    // Up to this distance a sound plays at its full level: the follow camera keeps the hero
    // about 6.5 m away, and his own sounds must not be dimmed.
    static constexpr float kFullLevelDistance = 8.0f;
    // Beyond the full-level distance the level falls as 1 / distance, and over the last
    // quarter before this distance on to silence.
    static constexpr float kSilentDistance = 60.0f;
    // The level of a sound straight behind the listener, beside one straight ahead at the
    // same distance; between the two it follows the cosine of the angle.
    static constexpr float kBehindLevel = 0.6f;
    // Nearer than this across the view, a sound moves toward the centre, so that one passing
    // through the listener does not flip from side to side.
    static constexpr float kCentreWidth = 0.5f;

    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Where a sound at `source` (world space) is heard from; the centre at full level for a
    // position that is not finite.
    SoundPlace Place(const Vec3& source) const;
};

}  // namespace velmora
