#pragma once
// The arena for the ranged and sight-line kinds, optionally with the real companion prefab.
//
// The enemy's navigation target setter is off unless a test asks for the chase: the agent has
// nowhere to walk, so the enemy stands where it was put and faces only as its own rules turn it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "combat_objects/PoolTypes.h"
#include "enemies/EnemyTypes.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

namespace velmora::test {

// What every kind shows of itself, read the same way whatever its class.
struct RangedState {
    float health = 0.0f;
    bool isDead = false;
    bool isDamaged = false;
    bool isAttacking = false;
    bool isPlayerOnSight = false;
    bool isColliderOnOff = false;
};

template <class T>
RangedState RangedStateOf(const SceneObject& o) {
    const T* e = o.Get<T>();
    return {e->health, e->isDead, e->isDamaged, e->isAttacking, e->isPlayerOnSight, e->isColliderOnOff};
}

// One kind as the shared tables see it.
struct RangedKind {
    const char* name;  // class name
    const char* prefab;
    RangedState (*state)(const SceneObject&);
    bool sightLine;   // attacks only with the hero or the companion in its forward ray
    const char* set;  // overrides the kind needs in every scene (comma first)
};
inline void PrintTo(const RangedKind& row, std::ostream* os) { *os << row.name; }

// Three teleport places for the ninja, far from everything else in the arena.
inline const Vec3 kTeleportPlaces[3] = {{-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, -20.0f}, {0.0f, 0.0f, -24.0f}};

inline std::string NinjaPlaces() {
    return R"(, {"name": "Place0", "position": )" + ArenaJson(kTeleportPlaces[0]) + R"(},
        {"name": "Place1", "position": )" +
           ArenaJson(kTeleportPlaces[1]) + R"(},
        {"name": "Place2", "position": )" +
           ArenaJson(kTeleportPlaces[2]) + "}";
}

// One enemy of these kinds, named "Enemy", in the shared arena with the fireball, shuriken and
// vine pools, two basic sword volumes, the elite sword and the magic.
class RangedEnemyScene : public EnemyArena {
public:
    struct Options {
        Vec3 enemyAt{0.0f};
        float enemyYaw = 0.0f;  // degrees; 0 faces +z
        Vec3 heroAt{0.0f, 0.0f, 40.0f};
        std::optional<Vec3> companionAt;  // the companion stands there, facing the hero
        std::string set;                  // overrides of the enemy (comma first)
        std::string extra;                // more objects (comma first)
        bool chase = false;               // the agent walks to the hero instead of its post
        std::string rirer = "Hero";
    };

    // Globals start afresh; playerAttackDamage is 2.
    void Load(const RangedKind& kind, const Options& o) {
        RegisterEnemyTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
        std::string companion;
        if (o.companionAt)
            companion = R"(, {"name": "CompanionPost", "position": )" + ArenaJson(*o.companionAt) + R"(},
                {"prefab": "companion", "position": )" +
                        ArenaJson(*o.companionAt) + R"(, "set": {
                    "NavigationTargetSetter.target": "CompanionPost", "VezevadController.rirer": "Hero"}})";
        LoadArena({.heroAt = o.heroAt,
                   .before = R"(, {"prefab": "pool_fireball"}, {"prefab": "pool_shuriken"}, {"prefab": "pool_vine"})",
                   .foe = {.type = kind.name,
                           .prefab = kind.prefab,
                           .at = o.enemyAt,
                           .yaw = o.enemyYaw,
                           .rirer = o.rirer,
                           .chases = o.chase,
                           .set = std::string(kind.set) + o.set},
                   .volumes = {{"Sword", "PlayerBasicAttack"},
                               {"Sword2", "PlayerBasicAttack"},
                               {"EliteSword", "PlayerEliteAttack"},
                               {"Magic", "PlayerMagic"}},
                   .after = companion + o.extra});
        if (::testing::Test::HasFatalFailure()) return;
        enemy = foe;
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        coll = enemy->Get<Collider>();
        body = enemy->Get<PhysicsBody>();
    }

    // A static solid box, `size` big, centred at `at`.
    static std::string Box(const std::string& name, const std::string& tag, const Vec3& at, const Vec3& size) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + ArenaJson(at) +
               R"(, "components": [{"type": "Collider", "size": )" + ArenaJson(size) + "}]}";
    }

    // Moves a volume onto the enemy's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) { EnemyArena::HitWith({volume}, 0.9f); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }
    float HeroHealth() { return PlayerStatus::health; }
    // Copies of the pool of kind `Pool` that are in use now.
    template <class Pool>
    int InUse() {
        int n = 0;
        for (SceneObject* copy : Pool::SharedInstance->pooledObjects) n += copy->IsActiveInScene() ? 1 : 0;
        return n;
    }

    SceneObject* enemy = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
    PhysicsBody* body = nullptr;
};

}  // namespace velmora::test
