#pragma once
// One value of the key-value store, and the store's table.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace velmora {

// The five kinds a saved value can have: 32-bit int, flag, text, 32-bit float, 64-bit int.
using StoredValue = std::variant<std::int32_t, bool, std::string, float, std::int64_t>;

// Key text to value; ordered so that a saved line is the same from run to run.
using SaveTable = std::map<std::string, StoredValue, std::less<>>;

}  // namespace velmora
