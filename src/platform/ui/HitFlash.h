#pragma once
// The moment of the last hit something took, which the renderer shows as a short bright flash:
// a health bar lights up, a struck enemy's parts are tinted. The game writes it when a hit takes
// health; nothing of the fight reads it back.

#include <cmath>

#include "platform/scene/GameTime.h"

namespace velmora {

struct HitFlash {
    // Seconds of scaled game time (GameTime::time) of the last hit; negative: no hit yet.
    double at = -1.0;

    void Strike() { at = GameTime::time; }

    // 1 at the hit, falling evenly to 0 once `seconds` of scaled game time have passed since;
    // 0 with no hit, and for a hit stamped after `now` (a clock that was reset).
    float Strength(double now, float seconds) const {
        if (at < 0.0 || !(seconds > 0.0f)) return 0.0f;
        const double elapsed = now - at;
        if (!(elapsed >= 0.0) || elapsed >= seconds) return 0.0f;
        return 1.0f - static_cast<float>(elapsed) / seconds;
    }
};

}  // namespace velmora
