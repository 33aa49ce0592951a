#pragma once
// Scene-text builders for the companion, spell and camera tests: walkable ground, the companion
// prefab walking to a target object and facing a hero, the spell buttons wired as a level wires
// them, and tagged trigger volumes to move onto her. Each returns one object of a scene file.

#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/scene/Placement.h"

namespace velmora::test {

inline std::string JsonOf(const Vec3& v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

inline std::string SceneWith(std::initializer_list<std::string> objects) {
    std::string text = R"({"objects": [)";
    bool first = true;
    for (const std::string& o : objects) {
        text += (first ? "" : ",\n") + o;
        first = false;
    }
    return text + "]}";
}

// Walkable ground 40 by 40 centred on the origin, its top at height 0.
inline std::string Ground() {
    return R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "Collider", "size": [40, 1, 40], "walkable": true}]})";
}

inline std::string Point(const std::string& name, const Vec3& position) {
    return R"({"name": ")" + name + R"(", "position": )" + JsonOf(position) + "}";
}

// A stand-in for the hero's scene object: where she looks, and the shield the protection shows.
inline std::string HeroPoint(const Vec3& position, const std::string& components = "") {
    return R"({"name": "Hero", "tag": "Player", "position": )" + JsonOf(position) + R"(, "components": [)" +
           components + R"(], "children": [{"name": "RirerShield", "active": false}]})";
}

// The hero prefab at `position`, with the shield visual the protection shows around him (a level
// adds it the same way: the hero's prefab does not carry it).
inline std::string Hero(const Vec3& position) {
    return R"({"prefab": "hero", "position": )" + JsonOf(position) +
           R"(, "children": [{"name": "RirerShield", "active": false}]})";
}

// The companion prefab at `position`, walking to "VezevadTarget" and facing "Hero"; `set` adds
// overrides ("\"VezevadController.standRadius\": 3").
inline std::string Companion(const Vec3& position, const std::string& set = "") {
    std::string text = R"({"prefab": "companion", "position": )" + JsonOf(position) + R"(, "set": {)" +
                       R"("NavigationTargetSetter.target": "VezevadTarget", "VezevadController.rirer": "Hero")";
    if (!set.empty()) text += ", " + set;
    return text + "}}";
}

// The spell buttons as a level wires them: the protection button calls its own
// ProtectionSpellButton, the hero's ProtectionSpell and the companion's; the magic button its
// own MagicSpellButton and the companion's MagicSpell. `set` adds overrides.
inline std::string SpellButtons(const std::string& set = "") {
    std::string text = R"({"prefab": "spell_buttons", "set": {
        "ProtectionButton/Button.onClick": [
            {"object": "SpellButtons/ProtectionButton", "call": "ProtectionSpellButton"},
            {"object": "Hero", "call": "ProtectionSpell"},
            {"object": "Vezevad", "call": "ProtectionSpell"}],
        "ProtectionButton/ProtectionSpell.rirerShield": "Hero/RirerShield",
        "ProtectionButton/ProtectionSpell.vezevadShield": "Vezevad/VezevadShield",
        "MagicButton/Button.onClick": [
            {"object": "SpellButtons/MagicButton", "call": "MagicSpellButton"},
            {"object": "Vezevad", "call": "MagicSpell"}],
        "MagicButton/MagicSpell.vezevadMagic": "Vezevad/VezevadMagic")";
    if (!set.empty()) text += ", " + set;
    return text + "}}";
}

// A static trigger box tagged `tag`, `size` big, at `position` (far away until a test moves it).
inline std::string TaggedVolume(const std::string& name, const std::string& tag, const Vec3& position,
                                const Vec3& size = Vec3(1.0f)) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + JsonOf(position) +
           R"(, "components": [{"type": "Collider", "size": )" + JsonOf(size) +
           R"(, "isTrigger": true, "blocksNavigation": false}]})";
}

}  // namespace velmora::test
