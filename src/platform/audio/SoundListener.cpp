/*
 * Turns a world position into the pan and gain heard by the listener. Pan comes from the sideways
 * offset, gain from distance and angle.
 */
#include "platform/audio/SoundListener.h"

#include <algorithm>
#include <cmath>

namespace velmora {

SoundPlace SoundListener::Place(const Vec3& source) const {
    const Vec3 offset = source - position;
    const float distance = glm::length(offset);
    if (!std::isfinite(distance)) return {};
    const float turn = glm::length(rotation);
    // A rotation too short or not finite counts as unturned.
    const Quat facing = turn > 1e-6f && std::isfinite(turn) ? rotation / turn : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // In the listener's own frame: +x to its right, +z ahead.
    const Vec3 local = glm::conjugate(facing) * offset;

    SoundPlace place;
    const float across = std::hypot(local.x, local.z);
    // At 0.1 m right and level ahead, pan is 0.1 / 0.5 = 0.2.
    place.pan = std::clamp(local.x / std::max(across, kCentreWidth), -1.0f, 1.0f);

    // At 16 m this gives 8 / 16 = 0.5.
    float gain = distance <= kFullLevelDistance ? 1.0f : kFullLevelDistance / distance;
    const float fadeFrom = kSilentDistance * 0.75f;
    if (distance > fadeFrom)
        gain *= std::clamp((kSilentDistance - distance) / (kSilentDistance - fadeFrom), 0.0f, 1.0f);
    const float ahead = distance > 1e-4f ? local.z / distance : 1.0f;  // cosine of the angle off the view
    gain *= 1.0f - (1.0f - kBehindLevel) * (1.0f - ahead) * 0.5f;
    place.gain = std::clamp(gain, 0.0f, 1.0f);
    return place;
}

}  // namespace velmora
