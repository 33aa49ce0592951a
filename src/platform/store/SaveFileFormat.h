#pragma once
// The save file's one-line text: entries "key : value : tag" joined by " ; ".
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SaveTypeTags.h"
#include "platform/store/StoredValue.h"

namespace velmora {

class SaveFileFormat {
public:
    struct Decoded {
        SaveTable table;
        // Pieces skipped or keys overridden because the text was damaged.
        int damagedPieces = 0;
    };

    static constexpr std::string_view EntrySeparator = " ; ";
    static constexpr std::string_view FieldSeparator = " : ";

    explicit SaveFileFormat(SaveTypeTags typeTags = {});

    // Backslashes doubled, then a backslash put before every ';', then before every ':'.
    static std::string Escape(std::string_view text);
    // "\;" to ";", then "\:" to ":", then a doubled backslash to one.
    static std::string Unescape(std::string_view text);
    // Decimal ints, "True" / "False", text as is, shortest round-trip floats.
    static std::string ValueText(const StoredValue& value);

    std::string Encode(const SaveTable& table) const;
    // Never fails: damaged pieces are skipped with a warning that names `source` and the piece.
    Decoded Decode(std::string_view text, std::string_view source) const;

    const std::string& TagOf(const StoredValue& value) const;
    const SaveTypeTags& TypeTags() const { return typeTags; }

private:
    std::optional<std::size_t> KindOfTag(std::string_view tag) const;

    SaveTypeTags typeTags;
};

// The word a message uses for a value's kind ("int", "flag", ...).
std::string_view KindName(std::size_t variantIndex);

}  // namespace velmora
