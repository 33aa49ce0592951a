#pragma once
// Reads a scene object's state through the field registry: the same list that loads scenes.

#include <nlohmann/json.hpp>
#include <string>

namespace velmora {

class Scene;

// {"active", "activeInScene", "tag", "position", "rotation", "behaviours": [{"type", "enabled",
// "fields": {...}}]}, or {"error": ...} when there is no object at `path`.
nlohmann::json ReportObject(const Scene& scene, const std::string& path);

}  // namespace velmora
