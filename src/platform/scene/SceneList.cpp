#include "platform/scene/SceneList.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace velmora {

bool SceneList::Read(const std::string& dir, std::string& error) {
    dataDir = dir;
    names.clear();
    const std::string path = dataDir + "/scenes/list.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        if (!j.is_array()) throw std::runtime_error("expected a list of scene names");
        for (const auto& name : j) names.push_back(name.get<std::string>());
    } catch (const std::exception& e) {
        names.clear();
        error = path + ": " + e.what();
        return false;
    }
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
    if (ec == std::errc() && end == what.data() + what.size()) {
        if (index < 0 || index >= Count()) {
            error = "no scene with index " + what + " (the list has " + std::to_string(Count()) + ")";
            return std::nullopt;
        }
        return Resolved{names[static_cast<std::size_t>(index)],
                        dataDir + "/scenes/" + names[static_cast<std::size_t>(index)] + ".json", index};
    }
    const bool isPath = what.find('/') != std::string::npos ||
                        (what.size() > 5 && what.compare(what.size() - 5, 5, ".json") == 0);
    if (isPath) {
        if (!std::filesystem::is_regular_file(what)) {
            error = "no scene file " + what;
            return std::nullopt;
        }
        const std::string stem = std::filesystem::path(what).stem().string();
        return Resolved{stem, what, -1};
    }
    // A bare name: a file in data/scenes.
    for (char c : what)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            error = "'" + what + "' is not a scene name";
            return std::nullopt;
        }
    const std::string path = dataDir + "/scenes/" + what + ".json";
    if (!std::filesystem::is_regular_file(path)) {
        error = "no scene named '" + what + "' (looked for " + path + ")";
        return std::nullopt;
    }
    return Resolved{what, path, IndexOf(what).value_or(-1)};
}

}  // namespace velmora
