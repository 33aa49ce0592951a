/*
 * Looks an object up by its path and builds its state as JSON, each behaviour's fields being
 * written by the save functions of its registered type. A path that finds nothing gives an object
 * with "error" alone, so callers look for that key first.
 */
#include "app/ObjectReport.h"

#include "platform/scene/DataNode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

nlohmann::json ReportObject(const Scene& scene, const std::string& path) {
    using Json = nlohmann::json;
    const SceneObject* o = scene.Find(path);
    if (!o) return Json{{"error", "no object at path '" + path + "'"}};
    Json report;
    report["active"] = o->IsActiveSelf();
    report["activeInScene"] = o->IsActiveInScene();
    report["tag"] = o->tag;
    const Vec3 p = o->Position();
    const Vec3 r = EulerAngles(o->Rotation());
    report["position"] = {p.x, p.y, p.z};
    report["rotation"] = {r.x, r.y, r.z};
    Json behaviours = Json::array();
    for (const auto& b : o->Behaviours()) {
        const BehaviourType& type = b->Type();
        Json fields = Json::object();
        // Indexing by the field's name creates the entry that save then fills through the pointer.
        for (const FieldInfo& f : type.fields) f.save(type.constSelf(b.get()), DataOut(&fields[f.name]));
        behaviours.push_back({{"type", type.name}, {"enabled", b->IsEnabled()}, {"fields", fields}});
    }
    report["behaviours"] = behaviours;
    return report;
}

}  // namespace velmora
