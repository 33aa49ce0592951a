/*
 * Reads saved integers and forces those with a known range into it, so that callers can use them
 * as a level or a quality without checking.
 */
#include "state/SavedIntRanges.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace velmora {
namespace {

struct IntRange {
    std::string_view key;
    std::int32_t lowest;
    std::int32_t highest;
};

// "level" is also the scene that the play button loads: 1 to 15, as the cleared flags are.
constexpr std::array<IntRange, 2> kRanges = {{
    {.key = "level", .lowest = 1, .highest = 15},
    {.key = "qualitylevel", .lowest = 0, .highest = 2},
}};

}  // namespace

std::int32_t ReadSavedInt(const KeyValueStore& store, std::string_view key) {
    const std::int32_t saved = store.GetInt(key);
    const auto range = std::find_if(kRanges.begin(), kRanges.end(), [&](const IntRange& r) { return r.key == key; });
    // A key without a row in kRanges comes back unchecked; a new saved integer needs a row to be
    // clamped.
    if (range == kRanges.end()) return saved;
    // A saved level of 40 becomes 15, and 0 becomes 1. The result is not written back here, so the
    // warning can return on the next read.
    const std::int32_t value = std::clamp(saved, range->lowest, range->highest);
    if (value != saved) {
        Log::Warning("save file " + store.FilePath().string() + ": \"" + std::string(key) +
                     "\" = " + std::to_string(saved) + " is outside " + std::to_string(range->lowest) + " to " +
                     std::to_string(range->highest) + "; using " + std::to_string(value));
    }
    return value;
}

}  // namespace velmora
