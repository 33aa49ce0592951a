#pragma once
// What the hazard and switch tests share: the behaviour types they load, a stand-in character
// (a tagged object with a physics body and a capsule, moved by SetPosition as a walk moves the
// hero) and a recorder of the overlaps such a character is told of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_objects/CombatObjectTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora::test {

// Writes down, with the game time, each overlap that begins with an object tagged `tag`.
class OverlapLog : public Behaviour {
public:
    std::string tag;
    std::vector<double> begins;

    void OnOverlapBegin(SceneObject& other) override {
        if (other.tag == tag) begins.push_back(GameTime::time);
    }

    static void Describe(Fields<OverlapLog>& f) { f("tag", &OverlapLog::tag); }
};

inline void RegisterHazardTestTypes() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterCombatObjectTypes();
    TypeRegistry::Register<OverlapLog>("OverlapLog");
}

inline std::string Vec(float x, float y, float z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

// A character standing at (x, y, z): feet at the position, a 2-unit capsule of radius 0.4
// above them, a body that gravity leaves alone (there is no floor in most of these scenes).
// `logTag` adds an OverlapLog for that tag.
inline std::string Character(const std::string& name, const std::string& tag, float x, float y, float z,
                             const std::string& logTag = "") {
    std::string text = R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + Vec(x, y, z) +
                       R"(, "components": [{"type": "PhysicsBody", "useGravity": false},
                           {"type": "Collider", "shape": "capsule", "center": [0, 1, 0], "radius": 0.4, "height": 2})";
    if (!logTag.empty()) text += R"(, {"type": "OverlapLog", "tag": ")" + logTag + R"("})";
    return text + "]}";
}

inline std::string SceneOf(const std::vector<std::string>& objects) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n" : "") + objects[i];
    return text + "]}";
}

}  // namespace velmora::test
