#pragma once
// The text of a data file (a scene, a prefab, an animator, the sounds, the scene list) before
// and after it is JSON: the file must be UTF-8 without NUL bytes and nest its values at most
// kMaxDataDepth deep, and whatever a message quotes from it is short and valid UTF-8. Every
// loader of such a file reads it through here, and quotes its values only through
// PrintableText and ShortJson, never whole.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace velmora {

// Lists and objects inside each other, counted from the file's outermost value.
inline constexpr int kMaxDataDepth = 200;

// Parses `text` into `out`; false with `error` set ("not valid JSON ...", "the file is UTF-16
// ...", "invalid UTF-8 ...", "values nested deeper than 200 ...") when it cannot.
bool ParseDataText(const std::string& text, nlohmann::json& out, std::string& error);

// `text` with every byte that is not part of valid UTF-8 shown as \xNN, cut to at most about
// `limit` bytes ("..." marks the cut).
std::string PrintableText(std::string_view text, std::size_t limit = 200);

// The value as compact JSON, at most about `limit` bytes however large or deep it is.
std::string ShortJson(const nlohmann::json& value, std::size_t limit = 80);

}  // namespace velmora
