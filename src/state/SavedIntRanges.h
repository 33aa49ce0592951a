#pragma once
// The values an int of the save can mean: a save edited by hand or damaged on disk may hold
// any 32-bit number, and the game reads only these keys' numbers within their range.
#include <cstdint>
#include <string_view>

namespace velmora {

class KeyValueStore;

// The saved int of `key`, moved into the key's range with a warning when it lies outside:
// "level" 1 to 15, "qualitylevel" 0 to 2. Other keys are answered as saved.
std::int32_t ReadSavedInt(const KeyValueStore& store, std::string_view key);

}  // namespace velmora
