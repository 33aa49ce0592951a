/*
 * Turns a save table into one line of text and back. Encoding escapes keys and values so that
 * neither can contain a separator, then adds a tag for the value's kind. Decoding runs the other
 * way: it splits into pieces and fields, looks up the tag, unescapes, and parses the value by that
 * kind. Kinds are passed around as the index of the alternative in StoredValue, so the numbered
 * cases here must follow that variant's order. Bad pieces are logged and counted, and the count
 * tells the store to keep the original text.
 */
#include "platform/store/SaveFileFormat.h"

#include <fmt/format.h>

#include <array>
#include <cassert>
#include <charconv>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace velmora {
namespace {

// Makes one pass from left to right and does not search the text it inserts, so four backslashes
// halve to two, not one. `from` must not be empty, or `start` would never advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a ;  ; b" split
// at " ; " gives "a", "" and "b", so an empty text value still takes up its field.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be the number: "12x" stops early and fails, as do " 5" and "+5", which
    // from_chars does not accept. 2147483648 is out of range for a 32-bit int and fails too.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// Converts the value text by its kind (the variant index); false when it does not parse.
bool ParseValue(const std::string& text, std::size_t kind, StoredValue& value) {
    switch (kind) {
        case 0: {
            auto number = ParseNumber<std::int32_t>(text);
            if (number) value = *number;
            return number.has_value();
        }
        case 1:
            // Case matters: "true" or "1" counts as damage, not as a flag.
            if (text != "True" && text != "False") return false;
            value = text == "True";
            return true;
        case 2: value.emplace<std::string>(text); return true;
        case 3: {
            auto number = ParseNumber<float>(text);
            if (number) value = *number;
            return number.has_value();
        }
        case 4: {
            auto number = ParseNumber<std::int64_t>(text);
            if (number) value = *number;
            return number.has_value();
        }
    }
    return false;
}

// Called only inside assert, which disappears when NDEBUG is defined; the attribute prevents an
// unused-function warning then.
[[maybe_unused]] bool IsUsableTag(const std::string& tag) {
    if (tag.empty()) return false;
    // Read as unsigned char so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and
    // fail the control-character test.
    for (unsigned char c : tag) {
        if (c == ';' || c == ':' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

std::string_view KindName(std::size_t variantIndex) {
    static constexpr std::array<std::string_view, 5> names = {"32-bit int", "flag", "text", "32-bit float",
                                                              "64-bit int"};
    // An index outside the table gets a neutral word, so building a message cannot read past the
    // array.
    return variantIndex < names.size() ? names[variantIndex] : "value";
}

SaveFileFormat::SaveFileFormat(SaveTypeTags tags) : typeTags(std::move(tags)) {
    const std::array<const std::string*, 5> all = {&typeTags.intTag, &typeTags.boolTag, &typeTags.stringTag,
                                                   &typeTags.floatTag, &typeTags.longTag};
    for (std::size_t i = 0; i < all.size(); ++i) {
        assert(IsUsableTag(*all[i]) && "save type tags must be non-empty and free of ';', ':' and control characters");
        // Starting at i + 1 compares each pair once. Tags must differ because KindOfTag returns
        // the first match: if the int and long tags were equal, saved longs would be read as
        // 32-bit ints.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            assert(*all[i] != *all[j] && "each save type tag must be different from the others");
        }
    }
}

std::string SaveFileFormat::Escape(std::string_view text) {
    // Backslashes go first; done later, this step would double the ones added before ';' and ':'.
    // For example, a;b\c becomes a;b\\c and then a\;b\\c. A separator needs a space right before
    // its ';' or ':', so escaped text cannot contain one.
    std::string escaped = ReplaceAll(text, "\\", "\\\\");
    escaped = ReplaceAll(escaped, ";", "\\;");
    return ReplaceAll(escaped, ":", "\\:");
}

// Escape turns the two characters \; into \\\; and this brings them back: the first step leaves
// \\; and the last one \;.
std::string SaveFileFormat::Unescape(std::string_view text) {
    std::string plain = ReplaceAll(text, "\\;", ";");
    plain = ReplaceAll(plain, "\\:", ":");
    return ReplaceAll(plain, "\\\\", "\\");
}

std::string SaveFileFormat::ValueText(const StoredValue& value) {
    struct Writer {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(float v) const {
            std::array<char, 64> buffer{};
            // Gives the shortest text that reads back as the same float, so 0.1f is written as
            // 0.1. std::to_string would keep six decimals and turn 0.0000001f into 0.000000.
            auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
            return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
        }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
    };
    return std::visit(Writer{}, value);
}

const std::string& SaveFileFormat::TagOf(const StoredValue& value) const {
    switch (value.index()) {
        case 0: return typeTags.intTag;
        case 1: return typeTags.boolTag;
        case 2: return typeTags.stringTag;
        case 3: return typeTags.floatTag;
        default: return typeTags.longTag;
    }
}

std::optional<std::size_t> SaveFileFormat::KindOfTag(std::string_view tag) const {
    if (tag == typeTags.intTag) return 0;
    if (tag == typeTags.boolTag) return 1;
    if (tag == typeTags.stringTag) return 2;
    if (tag == typeTags.floatTag) return 3;
    if (tag == typeTags.longTag) return 4;
    return std::nullopt;
}

// With the default tags, coins = 5 and sound = true give "coins : 5 : int ; sound : True : bool".
// Entries follow the map's key order, no line feed is added, and an empty table gives empty text.
std::string SaveFileFormat::Encode(const SaveTable& table) const {
    std::string line;
    for (const auto& [key, value] : table) {
        if (!line.empty()) line.append(EntrySeparator);
        line.append(Escape(key));
        line.append(FieldSeparator);
        line.append(Escape(ValueText(value)));
        line.append(FieldSeparator);
        // Written without escaping, which is why tags may not contain ';' or ':'.
        line.append(TagOf(value));
    }
    return line;
}

SaveFileFormat::Decoded SaveFileFormat::Decode(std::string_view text, std::string_view source) const {
    Decoded result;
    // One line feed goes, and only then one carriage return before it.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    if (text.empty()) return result;

    int pieceNumber = 0;
    for (std::string_view piece : Split(text, EntrySeparator)) {
        // Empty pieces, such as those from a doubled separator, are neither numbered nor counted
        // as damage.
        if (piece.empty()) continue;
        ++pieceNumber;
        const std::string where =
            fmt::format("save file {}: piece {} \"{}\"", source, pieceNumber, Log::Excerpt(piece));
        // Splitting comes before unescaping; the other way round, a " : " inside a key or value
        // would be taken for a separator.
        const std::vector<std::string_view> fields = Split(piece, FieldSeparator);
        if (fields.size() < 3) {
            Log::Warning(fmt::format("{} has {} field{}, expected key : value : type; skipped", where, fields.size(),
                                     fields.size() == 1 ? "" : "s"));
            ++result.damagedPieces;
            continue;
        }
        if (fields.size() > 3) {
            Log::Warning(fmt::format("{} has {} fields; using the first three", where, fields.size()));
            // The entry is still used, but counting it makes the store keep the original text with
            // the extra fields. If a later check fails as well, the same piece is counted twice.
            ++result.damagedPieces;
        }
        const std::optional<std::size_t> kind = KindOfTag(fields[2]);
        if (!kind) {
            Log::Warning(fmt::format("{} has the unknown type tag \"{}\"; skipped", where, Log::Excerpt(fields[2])));
            ++result.damagedPieces;
            continue;
        }
        const std::string valueText = Unescape(fields[1]);
        StoredValue value;
        if (!ParseValue(valueText, *kind, value)) {
            Log::Warning(
                fmt::format("{}: value \"{}\" is not a {}; skipped", where, Log::Excerpt(valueText), KindName(*kind)));
            ++result.damagedPieces;
            continue;
        }
        // "k : 1 : int ; k : 2 : int" leaves k at 2 with one damaged piece counted, since the
        // first value is lost from the table.
        auto [entry, isNew] = result.table.insert_or_assign(Unescape(fields[0]), std::move(value));
        if (!isNew) {
            Log::Warning(fmt::format("{}: key \"{}\" was already given; the later entry wins", where,
                                     Log::Excerpt(entry->first)));
            ++result.damagedPieces;
        }
    }
    return result;
}

}  // namespace velmora
