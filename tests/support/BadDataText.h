#pragma once
// Texts that a broken or hostile data file may hold, for the tests of every loader that reads
// one, and the check that a message quoting them stays fit to show.

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::test {

// `ascii` as a UTF-16 (little-endian) file with its byte order mark.
inline std::string Utf16File(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// `depth` lists, each the only element of the one around it.
inline std::string NestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A text of one mebibyte, which a message must never quote whole.
inline std::string Huge(char c = 'x') { return std::string(1 << 20, c); }

// Whether a JSON report could carry the text (nlohmann refuses bytes that are not UTF-8).
inline bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace velmora::test
