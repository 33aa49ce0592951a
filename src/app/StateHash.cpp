/*
 * Condenses the scene and some of the game's globals into a text of 16 hex digits. StateHash feeds
 * the scene's name, the active objects from the roots down and then the globals into one
 * Fingerprint. The order and number of the Add calls are part of the result, so a change to them
 * makes hashes stored earlier useless for comparison.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "hero/PlayerStatus.h"
#include "levels/Level1Script.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

// FNV-1a, 64 bits.
class Fingerprint {
public:
    // Takes the bytes lowest first by shifting, so the machine's byte order doesn't matter.
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
        // The length marks where a text ends: "ab" then "c" differs from "a" then "bc".
        Add(text.size());
    }
    // Rounded to 1e-4, so that a last bit of float noise does not count; a value that is not
    // finite counts as itself.
    void AddRounded(double value) {
        // llround has no defined result for these, so each kind gets a fixed value. Finite ones
        // are scaled: 1.23456 and 1.23459 both count as 12346.
        if (!std::isfinite(value))
            Add(std::isnan(value) ? ~0ull : value > 0 ? ~1ull : ~2ull);
        else
            Add(static_cast<std::uint64_t>(std::llround(value * 1e4)));
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

void AddObject(const SceneObject& object, Fingerprint& print) {
    // Returning here leaves out the whole subtree, though an inactive child still counts in its
    // parent's number of children.
    if (!object.IsActiveInScene()) return;
    print.Add(object.name);
    const Vec3 p = object.Position();
    print.AddRounded(p.x);
    print.AddRounded(p.y);
    print.AddRounded(p.z);
    print.Add(object.Children().size());
    for (const SceneObject* child : object.Children()) AddObject(*child, print);
}

}  // namespace

std::string StateHash(const Scene& scene) {
    Fingerprint print;
    print.Add(scene.Name());
    for (const SceneObject* root : scene.Roots()) AddObject(*root, print);
    print.AddRounded(PlayerStatus::health);
    print.AddRounded(VezevadStatus::health);
    print.Add(static_cast<std::uint64_t>(GameControl::level));
    print.Add(static_cast<std::uint64_t>(GameControl::levelKillCount));
    for (int n = 1; n <= GameControl::kLevelCount; ++n) print.Add(GameControl::IsLevelClear(n) ? 1u : 0u);
    print.Add(GameControl::isInteracting ? 1u : 0u);
    print.AddRounded(GameControl::playerAttackDamage);
    print.Add(static_cast<std::uint64_t>(Level1Script::phase));
    print.Add(static_cast<std::uint64_t>(DialogueManager::totalFinishedDialogue));
    // Sixteen digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(print.Value()));
    return text;
}

}  // namespace velmora
