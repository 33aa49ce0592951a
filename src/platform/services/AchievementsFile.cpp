/*
 * Reads and writes the JSON record of achievement progress. Load takes the whole file as text and
 * runs it through an event-driven reader that collects valid entries and a list of problems, then
 * notes in the object how the read went. Save consults that note first: it refuses after an
 * unreadable file, sets a damaged file's text aside before replacing it, and otherwise writes
 * directly. Load should therefore run before the first Save, or an existing file is replaced
 * without these checks.
 */
#include "platform/services/AchievementsFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/FileAccess.h"

namespace velmora {
namespace {

constexpr const char* UnlockedKey = "unlocked";
constexpr const char* ProgressKey = "progress";
// Doubles as the upper limit of a stored percentage and as the value that puts an id in the
// "unlocked" list.
constexpr double Unlocked = 100.0;

// Walks the JSON event by event, so that everything before a syntax error is still taken.
class AchievementsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    AchievementsFile::Progress progress;
    std::vector<std::string> problems;
    // Set when the text stops being valid JSON; problems holds what was valid JSON of the wrong
    // shape. Either one makes Load treat the file as damaged.
    std::optional<std::string> syntaxError;

    bool null() override { return Scalar(std::nullopt, nullptr); }
    bool boolean(bool) override { return Scalar(std::nullopt, nullptr); }
    bool number_integer(number_integer_t value) override { return Scalar(static_cast<double>(value), nullptr); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(static_cast<double>(value), nullptr); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(value, nullptr); }
    bool string(string_t& value) override { return Scalar(std::nullopt, &value); }
    bool binary(binary_t&) override { return Scalar(std::nullopt, nullptr); }

    // A section of the wrong kind is reported but still pushed, so that its end event has a frame
    // to pop. Its contents are then passed over, because Scalar also checks whether the second
    // frame is an array.
    bool start_object(std::size_t) override {
        if (stack.size() == 1 && stack[0].key == UnlockedKey) WrongShape(UnlockedKey);
        stack.push_back({false, {}});
        return true;
    }
    bool key(string_t& value) override {
        stack.back().key = value;
        return true;
    }
    bool end_object() override {
        stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        // An array at the top level ends the parse by returning false, so the bottom frame is an
        // object wherever stack[0].key is read.
        if (stack.empty()) return NotAnObject();
        if (stack.size() == 1 && stack[0].key == ProgressKey) WrongShape(ProgressKey);
        stack.push_back({true, {}});
        return true;
    }
    bool end_array() override {
        stack.pop_back();
        return true;
    }
    // Returning false stops the parse; whatever progress already holds stays there for Load to
    // take.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        syntaxError = fmt::format("at byte {}: {}", position, error.what());
        return false;
    }

private:
    // One open object or array. The depth of the stack tells where a value sits: one frame is a
    // member of the document, two frames an entry of a section.
    struct Frame {
        bool isArray;
        std::string key;  // the key of the member being read, in an object
    };

    bool NotAnObject() {
        problems.push_back("it is not a JSON object");
        return false;
    }

    void WrongShape(std::string_view section) {
        const char* expected =
            section == UnlockedKey ? "a list of achievement ids" : "an object of achievement ids to percentages";
        problems.push_back(fmt::format("\"{}\" does not have the shape of {}", section, expected));
    }

    // Receives every plain value. A JSON number arrives in number, a string in text, and null,
    // booleans and binary in neither, so they fail both entry checks. Members of the document
    // other than the two sections are ignored without a problem being noted.
    bool Scalar(std::optional<double> number, const std::string* text) {
        if (stack.empty()) return NotAnObject();
        const std::string& section = stack[0].key;
        if (stack.size() == 1) {
            if (section == UnlockedKey || section == ProgressKey) WrongShape(section);
        } else if (stack.size() == 2 && section == UnlockedKey && stack[1].isArray) {
            if (text) {
                progress[*text] = Unlocked;
            } else {
                problems.push_back("an entry of \"unlocked\" is not an achievement id");
            }
        } else if (stack.size() == 2 && section == ProgressKey && !stack[1].isArray) {
            const std::string& id = stack[1].key;
            if (number && *number >= 0.0 && *number <= Unlocked) {
                double& stored = progress[id];
                // The higher value wins when an id appears twice. With "a" in "unlocked" and also
                // at 40 in "progress", the result is 100 whichever section comes first, since the
                // "unlocked" branch assigns 100 outright.
                stored = std::max(stored, *number);
            } else {
                problems.push_back(fmt::format("the progress of \"{}\" is not a number from 0 to 100", id));
            }
        }
        return true;
    }

    std::vector<Frame> stack;
};

}  // namespace

AchievementsFile::AchievementsFile(std::filesystem::path path) : path(std::move(path)) {}

AchievementsFile::Progress AchievementsFile::Load() {
    // Clears what an earlier Load left behind, so that Save judges by the latest read alone.
    damage = Damage::None;
    damagedText.clear();
    unreadableReason.clear();
    isRefusalSaid = false;
    std::string text;
    std::string error;
    switch (ReadWholeFile(path, text, error)) {
        case ReadOutcome::Missing: return {};
        case ReadOutcome::Failed:
            // The achievements in it may be whole: it is neither moved nor replaced this run.
            Log::Warning(fmt::format("{}; no achievements read, and none are saved this run", error));
            damage = Damage::Unreadable;
            unreadableReason = error;
            return {};
        case ReadOutcome::Read: break;
    }
    AchievementsReader reader;
    // The return value is not needed: a stopped parse has already left its reason in problems or
    // syntaxError.
    nlohmann::json::sax_parse(text, &reader);
    for (const std::string& problem : reader.problems) {
        Log::Warning(fmt::format("achievements file {}: {}; skipped", path.string(), problem));
    }
    if (reader.syntaxError) {
        Log::Warning(fmt::format(
            "achievements file {} is damaged {}; kept the {} achievement{} "
            "read before the damage",
            path.string(), *reader.syntaxError, reader.progress.size(), reader.progress.size() == 1 ? "" : "s"));
    }
    if (reader.syntaxError || !reader.problems.empty()) {
        damage = Damage::Damaged;
        // The original text is held in memory until Save has put it aside, since the rewritten
        // file will contain just the entries that could be read. The move is fine here because
        // parsing has finished with the text.
        damagedText = std::move(text);
    }
    // A member of a local object is not moved implicitly on return, so without std::move the map
    // would be copied.
    return std::move(reader.progress);
}

bool AchievementsFile::Save(const Progress& progress) {
    std::string error;
    if (damage == Damage::Unreadable) {
        if (!isRefusalSaid) {
            isRefusalSaid = true;
            Log::Error(fmt::format("not saving {}: it exists but could not be read ({}); it is left as it is",
                                   path.string(), unreadableReason));
        }
        return false;
    }
    if (damage == Damage::Damaged) {
        if (!KeepDamagedCopy(path, &damagedText, error)) {
            Log::Error(
                fmt::format("cannot save {}: the damaged file it would replace cannot be "
                            "kept ({}); not writing over it",
                            path.string(), error));
            return false;
        }
        // Forgotten as soon as the copy is kept, before the new file is written. If that write
        // fails, the next Save goes straight to writing and does not keep a second copy.
        damage = Damage::None;
        damagedText.clear();
    }
    nlohmann::json unlocked = nlohmann::json::array();
    nlohmann::json partial = nlohmann::json::object();
    for (const auto& [id, percent] : progress) {
        // Splits the map into the two sections: 100 goes to "unlocked", 40 to "progress", and 0 to
        // neither, so an id without progress is absent after the next Load.
        if (percent >= Unlocked) {
            unlocked.push_back(id);
        } else if (percent > 0.0) {
            partial[id] = percent;
        }
    }
    nlohmann::json document = {{UnlockedKey, unlocked}, {ProgressKey, partial}};
    // With the replace handler, an id holding invalid UTF-8 is written with replacement
    // characters; the default handler would throw from dump.
    if (!WriteFileAtomically(path, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                             error)) {
        Log::Error(fmt::format("cannot save {}: {}", path.string(), error));
        return false;
    }
    return true;
}

}  // namespace velmora
