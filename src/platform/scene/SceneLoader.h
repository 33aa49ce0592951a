#pragma once
// Reads scene and prefab files (JSON) into a new scene. A scene lists objects, each with a
// name, tag, active flag, placement, behaviours with their field values, and children; an
// object may instead place a prefab from data/prefabs with overrides.

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/LoadContext.h"

namespace velmora {

class Scene;

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // empty when the load failed
    std::optional<LoadError> error;
};

class SceneLoader {
public:
    explicit SceneLoader(std::string dataDir) : dataDir(std::move(dataDir)) {}

    // Builds the scene with joining held: the caller makes it current, then calls JoinAll.
    SceneLoadResult LoadFile(const std::string& path, const std::string& sceneName) const;
    SceneLoadResult LoadText(const std::string& text, const std::string& fileLabel, const std::string& sceneName) const;

    const std::string& DataDir() const { return dataDir; }

private:
    std::string dataDir;
};

}  // namespace velmora
