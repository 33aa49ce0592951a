/*
 * Reads the list of scene names and turns a typed scene reference into a name, a file path and an
 * index. The list is checked as a whole before any name is stored, so a bad entry leaves it empty.
 * A reference is tried as an index, then as a path, then as a bare name.
 */
#include "platform/scene/SceneList.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "platform/data/DataText.h"

namespace velmora {
namespace {

// Letters, digits, '_' and '-': a scene name is a file name in data/scenes and never a path.
bool IsSceneName(const std::string& name) {
    // The loop would accept an empty name, which would then lead to a file called just ".json". In
    // the loop, the cast matters because isalnum is undefined for negative char values.
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// What is wrong with the list, or "".
std::string CheckList(const nlohmann::json& list) {
    if (!list.is_array()) return "expected a list of scene names, got " + ShortJson(list);
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // The type is tested first because get_ref throws on a value that is not a string.
        if (!entry.is_string() || !IsSceneName(entry.get_ref<const std::string&>()))
            return "entry " + std::to_string(i) + " must be a scene name (letters, digits, _ and -), got " +
                   ShortJson(entry);
        // Two entries of one scene would make two levels one.
        const auto [earlier, added] = seen.emplace(entry.get<std::string>(), i);
        // emplace keeps the first entry: in ["menu", "arena", "menu"] the last one is reported as
        // entry 2, already present as entry 0.
        if (!added)
            return "entry " + std::to_string(i) + ", '" + PrintableText(earlier->first, 60) + "', is entry " +
                   std::to_string(earlier->second) + " already";
    }
    return "";
}

}  // namespace

bool SceneList::Read(const std::string& dir, std::string& error) {
    dataDir = dir;
    // The directory is stored and the old names dropped before anything can fail, so Resolve can
    // still find scenes by name or path after a failed read.
    names.clear();
    const std::string path = dataDir + "/scenes/list.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json list;
    std::string problem;
    // The list is checked only if parsing succeeded, so a parse error in problem is not
    // overwritten.
    if (!ParseDataText(text.str(), list, problem) || !(problem = CheckList(list)).empty()) {
        error = path + ": " + problem;
        return false;
    }
    for (const nlohmann::json& name : list) names.push_back(name.get<std::string>());
    return true;
}

std::optional<int> SceneList::IndexOf(const std::string& sceneName) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == sceneName) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<SceneList::Resolved> SceneList::Resolve(const std::string& what, std::string& error) const {
    if (what.empty()) {
        error = "no scene given";
        return std::nullopt;
    }
    int index = 0;
    const auto [end, ec] = std::from_chars(what.data(), what.data() + what.size(), index);
    // The whole text must be a number: "3" is an index, while "3d" stops after one character and
    // goes on as a name. "-1" parses and is refused by the range check; a number too big for int
    // is treated as a name.
    if (ec == std::errc() && end == what.data() + what.size()) {
        if (index < 0 || index >= Count()) {
            error = "no scene with index " + what + " (the list has " + std::to_string(Count()) + ")";
            return std::nullopt;
        }
        return Resolved{names[static_cast<std::size_t>(index)],
                        dataDir + "/scenes/" + names[static_cast<std::size_t>(index)] + ".json", index};
    }
    // "demo.json" counts as a path even without a slash and is then looked up from the working
    // directory, not in the data directory.
    const bool isPath =
        what.find('/') != std::string::npos || (what.size() > 5 && what.compare(what.size() - 5, 5, ".json") == 0);
    if (isPath) {
        if (!std::filesystem::is_regular_file(what)) {
            error = "no scene file " + what;
            return std::nullopt;
        }
        const std::string stem = std::filesystem::path(what).stem().string();
        // A scene given by path gets index -1 even when its name is in the list.
        return Resolved{stem, what, -1};
    }
    // A bare name: a file in data/scenes.
    if (!IsSceneName(what)) {
        error = "'" + what + "' is not a scene name";
        return std::nullopt;
    }
    const std::string path = dataDir + "/scenes/" + what + ".json";
    if (!std::filesystem::is_regular_file(path)) {
        error = "no scene named '" + what + "' (looked for " + path + ")";
        return std::nullopt;
    }
    // A bare name that is also listed keeps its list index; others get -1.
    return Resolved{what, path, IndexOf(what).value_or(-1)};
}

}  // namespace velmora
