#pragma once
// The headless arena the enemy and boss tests fight in: game control, a walkable floor, the real
// hero prefab, one foe (an enemy or boss prefab instance aimed at him) and the hero's kinds of
// attack volumes (tagged trigger boxes with kinematic bodies) parked far off until a test moves
// them onto the foe; frames are stepped by hand. Each kind's scene adds its own pools, posts
// and companions around this, and names the foe its own way.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/Placement.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace velmora::test {

// "[x, y, z]" for scene text.
std::string ArenaJson(const Vec3& v);

// One of the hero's attack volumes: its object name and its attack tag.
struct ArenaVolume {
    std::string name;
    std::string tag;
};

// The one enemy or boss the arena holds.
struct ArenaFoe {
    std::string type;    // its behaviour class, the prefix of its "set" keys ("EnemyWolf")
    std::string prefab;  // "enemy_wolf"
    std::string name = "Enemy";
    Vec3 at{0.0f};
    std::optional<float> yaw;     // degrees about y; 0 faces +z; none keeps the prefab's
    std::string target = "Hero";  // what it fights and walks to
    bool hasRirer = true;         // the kind measures its roll-through to `rirer`
    std::string rirer = "Hero";
    bool chases = true;  // false switches its navigation target setter off
    std::string set;     // more overrides of the instance (comma first)
};

struct ArenaLayout {
    float floorSize = 80.0f;  // the walkable floor's width and depth, centred on the origin
    Vec3 heroAt{0.0f};
    std::string before;  // objects between the hero and the foe (comma first): pools, posts
    ArenaFoe foe;
    std::vector<ArenaVolume> volumes = {
        {"Sword", "PlayerBasicAttack"}, {"EliteSword", "PlayerEliteAttack"}, {"Magic", "PlayerMagic"}};
    std::string after;  // objects after the volumes (comma first)
};

class EnemyArena {
public:
    static constexpr float kFar = 500.0f;

    virtual ~EnemyArena() = default;

    // Loads the arena of `layout`. Globals start afresh; playerAttackDamage is 2. Runs the
    // start-up frame and forgets the sounds it made.
    void LoadArena(const ArenaLayout& layout);
    // Loads a scene of the game's own (with any volumes the test added to its objects) and
    // runs nothing: the caller finds what it needs, then calls StartArena().
    void LoadArenaScene(const nlohmann::json& scene, const std::string& foeName, const std::string& heroName = "Hero");
    // The start-up frame, then the sounds it made are forgotten.
    void StartArena();

    // A tagged trigger box with a kinematic body, parked far off: text (comma first) and JSON.
    static std::string Volume(const std::string& name, const std::string& tag);
    static nlohmann::json VolumeJson(const std::string& name, const std::string& tag);

    // One frame; a scene that counts something per frame overrides it.
    virtual void Frame() { world.Frame(); }
    // Moves volumes `height` units above the foe's feet and runs frames until a physics step
    // has seen them.
    void HitWith(std::initializer_list<const char*> volumes, float height);
    // Runs frames until a physics step has been taken; fails the test if game time stands still.
    void StepPhysics();
    // Parks a volume far off again, without a frame.
    void MoveAway(const char* volume);
    // Parks a volume far off and runs two frames, so its overlap ends.
    void Park(const char* volume);
    // Runs frames until `predicate` holds or `seconds` worth of frames have run; false on time
    // out. `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& predicate, double seconds, const std::function<void()>& each = {});
    // Seconds of game time until `predicate` holds (at most `seconds`); -1 on time out.
    double TimeUntil(const std::function<bool()>& predicate, double seconds);

    SilentAudioBackend& Sounds();
    int HitSounds();
    // Blood particles emitted so far by the foe's "Blood" child.
    std::uint64_t Blood();
    float Distance() const;

    TestWorld world;
    SceneObject* foe = nullptr;
    SceneObject* hero = nullptr;
};

}  // namespace velmora::test
