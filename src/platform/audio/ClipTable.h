#pragma once
// A table keyed by clip name that is looked up with the name as the sound request carries it
// (a string_view), with no text made for the look-up: sounds start in the middle of a fight,
// where nothing may allocate.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora {

struct ClipNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class Value>
using ClipTable = std::unordered_map<std::string, Value, ClipNameHash, std::equal_to<>>;

}  // namespace velmora
