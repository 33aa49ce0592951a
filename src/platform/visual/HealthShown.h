#pragma once
// The health a struck enemy has left, as the small bar over its head shows it for a few seconds
// after each hit. The game writes it when a hit takes health; the renderer draws it.

#include <algorithm>
#include <cmath>

#include "platform/scene/GameTime.h"

namespace velmora {

struct HealthShown {
    // 0..1 of `full` after the last hit, and before it (the part just lost is lit for a moment).
    float fraction = 1.0f;
    float before = 1.0f;
    // The most health seen before any hit: the bar's full length. Enemies start at full health
    // and never heal, so the first hit finds it.
    float full = 0.0f;
    // Seconds of scaled game time (GameTime::time) of the last hit; negative: never struck.
    double at = -1.0;

    // A hit took the health from `healthBefore` to `healthAfter`. Numbers that are not finite
    // change nothing.
    void Show(float healthBefore, float healthAfter) {
        if (!std::isfinite(healthBefore) || !std::isfinite(healthAfter)) return;
        full = std::max(full, healthBefore);
        if (!(full > 0.0f)) return;
        before = std::clamp(healthBefore / full, 0.0f, 1.0f);
        fraction = std::clamp(healthAfter / full, 0.0f, 1.0f);
        at = GameTime::time;
    }
};

}  // namespace velmora
