#pragma once
// Small scene-text builders for the navigation tests: level ground with its top at height 0,
// box walls, agents. Each returns one object of a scene file.

#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/scene/Placement.h"

namespace velmora::test {

inline std::string Json(const Vec3& v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

// A scene file holding `objects`.
inline std::string SceneOf(std::initializer_list<std::string> objects) {
    std::string text = R"({"objects": [)";
    bool first = true;
    for (const std::string& o : objects) {
        if (!first) text += ",\n";
        text += o;
        first = false;
    }
    return text + "]}";
}

// An object with a box collider of `size` centred at `center`; `fields` adds collider fields
// ("\"walkable\": true"), `objectFields` object keys ("\"rotation\": [0, 45, 0]").
inline std::string BoxObject(const std::string& name, const Vec3& center, const Vec3& size,
                             const std::string& fields = "", const std::string& objectFields = "") {
    std::string text = R"({"name": ")" + name + R"(", "position": )" + Json(center);
    if (!objectFields.empty()) text += ", " + objectFields;
    text += R"(, "components": [{"type": "Collider", "size": )" + Json(size);
    if (!fields.empty()) text += ", " + fields;
    return text + "}]}";
}

// Walkable ground `width` by `depth`, centred on the origin, its top at height 0.
inline std::string GroundObject(float width = 30.0f, float depth = 30.0f) {
    return BoxObject("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(width, 1.0f, depth), R"("walkable": true)");
}

// A solid wall standing on the ground, `size` wide, deep and high, centred at (x, z).
inline std::string WallObject(const std::string& name, float x, float z, const Vec3& size,
                              const std::string& fields = "") {
    return BoxObject(name, Vec3(x, size.y * 0.5f, z), size, fields);
}

// An object carrying a navigation agent with `fields`, and `components` after it.
inline std::string AgentObject(const std::string& name, const Vec3& position, const std::string& fields = "",
                               const std::string& components = "") {
    std::string text = R"({"name": ")" + name + R"(", "position": )" + Json(position) +
                       R"(, "components": [{"type": "NavigationAgent")";
    if (!fields.empty()) text += ", " + fields;
    text += "}";
    if (!components.empty()) text += ", " + components;
    return text + "]}";
}

inline std::string EmptyObject(const std::string& name, const Vec3& position) {
    return R"({"name": ")" + name + R"(", "position": )" + Json(position) + "}";
}

}  // namespace velmora::test
