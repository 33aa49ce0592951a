/*
 * Collects the object references met while fields load, resolves them in one pass afterwards, and
 * caches the JSON assets read during the load. Defer copies the current file, object path, field,
 * base and owner, because the context has moved on by the time ResolveAll runs and its errors must
 * still name the original place. ReadAsset remembers failures as well as successes.
 */
#include "platform/scene/LoadContext.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/DataText.h"
#include "platform/scene/Scene.h"

namespace velmora {

std::string LoadError::Text() const {
    std::string text = file.empty() ? std::string("scene data") : file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ", field '" + field + "'";
    return text + ": " + message;
}

struct LoadContext::Asset {
    std::string key;
    nlohmann::json json;
    std::string error;
};

void LoadContext::Defer(std::string path, std::function<bool(SceneObject*, std::string&)> assign) {
    deferred.push_back({file, objectPath, field, std::move(path), referenceBase, owner, std::move(assign)});
}

void LoadContext::DropDeferred(const void* fieldOwner, const std::string& fieldName) {
    // Both must match: one record can have references waiting for several fields, and different
    // records can share a field name.
    std::erase_if(deferred, [&](const Deferred& d) { return d.owner == fieldOwner && d.field == fieldName; });
}

std::optional<LoadError> LoadContext::ResolveAll() {
    // An assign must not call Defer, since growing the vector would invalidate this loop.
    for (Deferred& d : deferred) {
        SceneObject* target = nullptr;
        // "/GameMenu": from the top of the scene, also inside a prefab (a panel shared by every
        // level that calls the level's own menu object).
        const bool fromTop = !d.path.empty() && d.path.front() == '/';
        if (fromTop) {
            target = scene.Find(d.path.substr(1));
        } else if (d.base) {
            target = d.base->FindChild(d.path);
        } else {
            target = scene.Find(d.path);
        }
        const std::string where = d.base && !fromTop ? " under '" + d.base->Path() + "'" : "";
        if (!target) return LoadError{d.file, d.objectPath, d.field, "no object at path '" + d.path + "'" + where};
        std::string error;
        if (!d.assign(target, error))
            return LoadError{d.file, d.objectPath, d.field, "object '" + d.path + "' " + error};
    }
    // Reached only when every reference resolved; after a failure the list stays filled and the
    // assigns already run keep their effect.
    deferred.clear();
    return std::nullopt;
}

// The returned pointer is to an nlohmann::json, which the caller has to cast back to.
const void* LoadContext::ReadAsset(const std::string& folder, const std::string& name, std::string& error) {
    const std::string key = folder + "/" + name;
    for (const auto& a : assets)
        if (a->key == key) {
            error = a->error;
            return a->error.empty() ? &a->json : nullptr;
        }
    // Allocated on its own so that pointers handed out earlier stay valid when the vector grows.
    auto asset = std::make_shared<Asset>();
    asset->key = key;
    const bool safeName = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    const std::string path = dataDir + "/" + folder + "/" + name + ".json";
    if (!safeName) {
        asset->error = "'" + name + "' is not a name of a file in " + folder + "/";
    } else {
        std::ifstream in(path);
        if (!in) {
            asset->error = "cannot read " + path;
        } else {
            std::stringstream text;
            text << in.rdbuf();
            std::string problem;
            if (!ParseDataText(text.str(), asset->json, problem)) asset->error = path + ": " + problem;
        }
    }
    assets.push_back(asset);
    error = asset->error;
    return error.empty() ? &asset->json : nullptr;
}

}  // namespace velmora
