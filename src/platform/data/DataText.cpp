/*
 * Checks the raw bytes of a data file, parses them as JSON and shortens what messages quote from
 * them. ParseDataText runs CheckBytes first, so only text that passes reaches the nlohmann parser;
 * a failure in either becomes a message, placed by At where an offset is known. Utf8Length serves
 * both the check and PrintableText. ShortJson builds its text through ShortInto and Append, which
 * share one output string and a cut flag that stops the walk once the limit is hit. No state is
 * kept between calls.
 */
#include "platform/data/DataText.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace velmora {
namespace {

using Json = nlohmann::json;

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t Utf8Length(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    // Bounds of the second byte, the only one whose range depends on the first. After E0 it starts
    // at A0, as E0 80 80 would be an overlong U+0000; after ED it ends at 9F, as ED A0 80 would be
    // the surrogate U+D800.
    unsigned lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (at + n > s.size()) return 0;
    if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return n;
}

struct Place {
    std::size_t line = 1, column = 1;
};

// Counts from 1, with columns in bytes rather than characters: the x in "éx" is at column 3. An
// offset past the end gives the place after the last byte.
Place PlaceOf(std::string_view text, std::size_t offset) {
    Place p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string At(std::string_view text, std::size_t offset) {
    const Place p = PlaceOf(text, offset);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// What is wrong with the bytes of the file before it is read as JSON, or "".
std::string CheckBytes(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return "the file is UTF-16 (it starts with a byte order mark); save it as UTF-8";
    // NUL is valid UTF-8, so Utf8Length would let it through. This also catches UTF-16 without a
    // byte order mark, whose ASCII characters each hold a zero byte.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "the file holds a NUL byte at " + At(text, nul) + " (UTF-16 or binary data?); save it as UTF-8 text";
    int depth = 0;
    // Tracked so that brackets inside strings do not count as nesting.
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) return "invalid UTF-8 at " + At(text, i) + "; save the file as UTF-8";
        const char c = text[i];
        std::size_t step = n;
        if (inString) {
            if (c == '\\' && i + 1 < text.size()) {
                // The escaped character cannot end the text.
                const std::size_t escaped = Utf8Length(text, i + 1);
                if (escaped == 0) return "invalid UTF-8 at " + At(text, i + 1) + "; save the file as UTF-8";
                // Stepping over the escaped character keeps \" from ending the string early, which
                // would turn the rest of it into counted brackets.
                step += escaped;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 200th open bracket passes and the 201st is refused, before the parser builds any
            // value.
            if (++depth > kMaxDataDepth)
                return "values nested deeper than " + std::to_string(kMaxDataDepth) + " levels at " + At(text, i);
        } else if (c == ']' || c == '}') {
            // A stray closer can take this below 0; the parser then refuses the text.
            --depth;
        }
        i += step;
    }
    return "";
}

// A parse error's own words, without the library's prefix and place
// ("[json.exception.parse_error.101] parse error at line 1, column 43: ").
std::string Reason(const std::string& what) {
    const std::size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Adds the piece, or as much of it as fits, and sets `cut` if some was lost: at limit 80 with 78
// bytes held, a 5-byte piece adds 2. Once cut, later pieces are ignored, so callers need not test
// after each call.
void Append(std::string& out, const std::string& piece, std::size_t limit, bool& cut) {
    if (cut) return;
    if (out.size() + piece.size() > limit) {
        out += piece.substr(0, limit > out.size() ? limit - out.size() : 0);
        cut = true;
        return;
    }
    out += piece;
}

void ShortInto(const Json& value, std::string& out, std::size_t limit, bool& cut, int depth) {
    if (cut) return;
    if (depth > kMaxDataDepth) {
        Append(out, "...", limit, cut);
        return;
    }
    if (value.is_array()) {
        Append(out, "[", limit, cut);
        bool first = true;
        for (const Json& v : value) {
            if (cut) return;
            if (!first) Append(out, ",", limit, cut);
            first = false;
            ShortInto(v, out, limit, cut, depth + 1);
        }
        Append(out, "]", limit, cut);
    } else if (value.is_object()) {
        Append(out, "{", limit, cut);
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (cut) return;
            if (!first) Append(out, ",", limit, cut);
            first = false;
            // Wrapping the key in a Json string gives it the same quoting, escaping and shortening
            // as a string value.
            ShortInto(Json(it.key().substr(0, limit)), out, limit, cut, depth + 1);
            Append(out, ":", limit, cut);
            ShortInto(*it, out, limit, cut, depth + 1);
        }
        Append(out, "}", limit, cut);
    } else if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Trimmed before dump, so a huge string is not escaped whole. The trim may split a
        // character; the replace handler keeps dump from throwing on that. The added quotes make a
        // trimmed string exceed the limit, so Append still marks the cut.
        Append(out, Json(s.substr(0, limit)).dump(-1, ' ', false, Json::error_handler_t::replace), limit, cut);
    } else {
        Append(out, value.dump(-1, ' ', false, Json::error_handler_t::replace), limit, cut);
    }
}

}  // namespace

// On failure `out` keeps its old value, since parse throws before the assignment; on success
// `error` is left untouched.
bool ParseDataText(const std::string& text, Json& out, std::string& error) {
    if (std::string problem = CheckBytes(text); !problem.empty()) {
        error = problem;
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 for an unknown position, while At wants an
        // offset from 0.
        const std::size_t where = e.byte > 0 ? e.byte - 1 : 0;
        const std::string detail = e.what();
        // "unexpected ']'; expected end of input", and not "unexpected end of input; ...",
        // which is a file cut short.
        if (detail.find("; expected end of input") != std::string::npos)
            error = "not valid JSON: text after the value at " + At(text, where);
        else
            error = "not valid JSON at " + At(text, where) + ": " + PrintableText(Reason(detail));
        return false;
    } catch (const Json::exception& e) {
        // Reached by errors of another type, such as out_of_range for the number 1e999, which
        // carry no byte position.
        error = "not valid JSON: " + PrintableText(e.what());
        return false;
    }
    return true;
}

std::string PrintableText(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Tested before each piece of up to 4 bytes, so the result can pass the limit by 3 bytes
        // plus the dots: at most 206 for a limit of 200.
        if (out.size() >= limit) return out + "...";
        if (const std::size_t n = Utf8Length(text, i); n > 0 && text[i] != '\0') {
            out.append(text.substr(i, n));
            i += n;
        } else {
            char hex[8];
            // Without the cast a negative char would be widened and print as \xFFFFFFNN.
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
            out += hex;
            ++i;
        }
    }
    return out;
}

std::string ShortJson(const Json& value, std::size_t limit) {
    std::string out;
    bool cut = false;
    ShortInto(value, out, limit, cut, 0);
    if (cut) {
        // Cut on a character's first byte, so that what is shown stays UTF-8.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // Drops the last character's first byte as well, even when that character was complete, as
        // the loop above has already removed its other bytes.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

}  // namespace velmora
