#pragma once
// The scene list: scene 0 is the main menu, scene N is level N. Read from
// data/scenes/list.json, a list of scene names (letters, digits, _ and -), each once; other
// scenes are loaded by name or by path.

#include <optional>
#include <string>
#include <vector>

namespace velmora {

class SceneList {
public:
    // Reads the list; on failure `error` names the file and says why, and the list is empty.
    bool Read(const std::string& dataDir, std::string& error);

    int Count() const { return static_cast<int>(names.size()); }
    const std::string& NameAt(int index) const { return names.at(static_cast<std::size_t>(index)); }
    std::optional<int> IndexOf(const std::string& sceneName) const;

    struct Resolved {
        std::string name;
        std::string path;
        int index = -1;
    };
    // A scene index ("3"), a scene name ("demo") or a path to a scene file.
    std::optional<Resolved> Resolve(const std::string& what, std::string& error) const;

private:
    std::string dataDir;
    std::vector<std::string> names;
};

}  // namespace velmora
