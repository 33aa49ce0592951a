#pragma once
// What a field's codec sees while a scene or prefab file loads: where it is (for messages),
// and a list of references to resolve once every object exists.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class Scene;
class SceneObject;

// A failed load: which file, which object, which field, and what was expected.
struct LoadError {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string Text() const;
};

class LoadContext {
public:
    LoadContext(Scene& scene, std::string dataDir) : scene(scene), dataDir(std::move(dataDir)) {}

    Scene& scene;
    std::string dataDir;
    // Where the loader is now, for messages and for deferred references.
    std::string file;
    std::string objectPath;
    std::string field;
    // References in a prefab are relative to the prefab's root; in a scene, to the scene.
    SceneObject* referenceBase = nullptr;
    // The record whose field is loading: an override of the same field drops what an earlier
    // load of it deferred.
    const void* owner = nullptr;
    // While a field loads whose operation bindings get no value from their widget (see
    // FieldRule::CalledWithoutValue).
    bool bindingsCalledWithoutValue = false;

    void DropDeferred(const void* fieldOwner, const std::string& fieldName);

    // Resolves `path` once every object exists; `assign` returns false with a message when the
    // object it found does not fit.
    void Defer(std::string path, std::function<bool(SceneObject*, std::string&)> assign);
    // Resolves every deferred reference; the first failure is returned.
    std::optional<LoadError> ResolveAll();

    // Reads data/<folder>/<name>.json once per load; nullptr with `error` set when it fails.
    const void* ReadAsset(const std::string& folder, const std::string& name, std::string& error);

    LoadError Fail(std::string message) const { return {file, objectPath, field, std::move(message)}; }

private:
    struct Deferred {
        std::string file, objectPath, field, path;
        SceneObject* base;
        const void* owner;
        std::function<bool(SceneObject*, std::string&)> assign;
    };
    std::vector<Deferred> deferred;
    struct Asset;
    std::vector<std::shared_ptr<Asset>> assets;
};

}  // namespace velmora
