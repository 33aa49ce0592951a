/*
 * Clamps requested quality levels into 0..2 and keeps the level set and the level forced apart, so
 * that lifting the force brings back the last level set.
 */
#include "platform/scene/Graphics.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace velmora {

void Graphics::SetQualityLevel(int level) {
    const int applied = std::clamp(level, kLowest, kHighest);
    if (applied != level)
        Log::Warning("graphics quality level " + std::to_string(level) + " does not exist; using " +
                     std::to_string(applied));
    qualityLevel = applied;
}

void Graphics::ForceQualityLevel(int level) { forcedLevel = level < 0 ? -1 : std::clamp(level, kLowest, kHighest); }

}  // namespace velmora
