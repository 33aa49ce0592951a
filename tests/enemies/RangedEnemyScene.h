#pragma once
// A headless arena for the ranged and sight-line kinds: walkable ground, the real hero prefab,
// optionally the real companion prefab, one enemy prefab instance named "Enemy" aimed at the
// hero, the fireball, shuriken and vine pools, and the hero's kinds of attack volumes (tagged
// trigger boxes with kinematic bodies) parked far off until a test moves them onto the enemy.
//
// The enemy's navigation target setter is off unless a test asks for the chase: the agent has
// nowhere to walk, so the enemy stands where it was put and faces only as its own rules turn it.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "combat_objects/PoolTypes.h"
#include "enemies/RangedEnemyTypes.h"
#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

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
    bool sightLine;     // attacks only with the hero or the companion in its forward ray
    const char* set;    // overrides the kind needs in every scene (comma first)
};

inline std::string At(const Vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Three teleport places for the ninja, far from everything else in the arena.
inline const Vec3 kTeleportPlaces[3] = {{-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, -20.0f}, {0.0f, 0.0f, -24.0f}};

inline std::string NinjaPlaces() {
    return R"(, {"name": "Place0", "position": )" + At(kTeleportPlaces[0]) + R"(},
        {"name": "Place1", "position": )" + At(kTeleportPlaces[1]) + R"(},
        {"name": "Place2", "position": )" + At(kTeleportPlaces[2]) + "}";
}

class RangedEnemyScene {
public:
    static constexpr float kFar = 500.0f;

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
        RegisterTemplateEnemyTypes();
        RegisterRangedEnemyTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
        const std::string k = kind.name;
        std::string companion;
        if (o.companionAt)
            companion = R"(, {"name": "CompanionPost", "position": )" + At(*o.companionAt) + R"(},
                {"prefab": "companion", "position": )" + At(*o.companionAt) + R"(, "set": {
                    "NavigationTargetSetter.target": "CompanionPost", "VezevadController.rirer": "Hero"}})";
        world.Load(R"({"objects": [
            {"name": "GameControl", "components": [{"type": "GameControl"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [80, 1, 80], "walkable": true}]},
            {"prefab": "hero", "position": )" + At(o.heroAt) + R"(},
            {"prefab": "pool_fireball"}, {"prefab": "pool_shuriken"}, {"prefab": "pool_vine"},
            {"prefab": ")" + kind.prefab + R"(", "name": "Enemy", "position": )" + At(o.enemyAt) +
                   R"(, "rotation": [0, )" + std::to_string(o.enemyYaw) + R"(, 0], "set": {
                ")" + k + R"(.player": "Hero", ")" + k + R"(.rirer": ")" + o.rirer + R"(",
                "NavigationTargetSetter.target": "Hero")" + (o.chase ? "" : R"(, "NavigationTargetSetter.enabled": false)") +
                   kind.set + o.set +
                   R"(}})" + companion + Volume("Sword", "PlayerBasicAttack") + Volume("Sword2", "PlayerBasicAttack") +
                   Volume("EliteSword", "PlayerEliteAttack") + Volume("Magic", "PlayerMagic") + o.extra + "]}");
        GameControl::playerAttackDamage = 2.0f;
        enemy = world.scene().Find("Enemy");
        hero = world.scene().Find("Hero");
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(hero, nullptr);
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        coll = enemy->Get<Collider>();
        body = enemy->Get<PhysicsBody>();
        world.Frame();  // start-ups; the pools fill
        Sounds().Clear();
    }

    // A tagged trigger box with a kinematic body, parked far off.
    static std::string Volume(const std::string& name, const std::string& tag) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(kFar) +
               R"(, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
            {"type": "Collider", "size": [0.6, 0.6, 0.6], "isTrigger": true}]})";
    }
    // A static solid box, `size` big, centred at `at`.
    static std::string Box(const std::string& name, const std::string& tag, const Vec3& at, const Vec3& size) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + At(at) +
               R"(, "components": [{"type": "Collider", "size": )" + At(size) + "}]}";
    }

    // Moves a volume onto the enemy's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) {
        world.scene().Find(volume)->SetPosition(enemy->Position() + Vec3(0.0f, 0.9f, 0.0f));
        const double until = GameTime::time + GameTime::fixedStep;
        while (GameTime::time < until) world.Frame();
    }
    void Park(const char* volume) {
        world.scene().Find(volume)->SetPosition({kFar, 0.0f, 0.0f});
        world.Frame();
        world.Frame();
    }
    // Runs frames until `predicate` holds or `seconds` have passed; false on time out.
    bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            world.Frame();
            if (predicate()) return true;
        }
        return predicate();
    }
    // Seconds of game time until `predicate` holds (at most `seconds`); -1 on time out.
    double TimeUntil(const std::function<bool()>& predicate, double seconds) {
        const double from = GameTime::time;
        return RunUntil(predicate, seconds) ? GameTime::time - from : -1.0;
    }
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    int HitSounds() { return Sounds().PlayCount("swordhit1") + Sounds().PlayCount("swordhit2"); }
    std::uint64_t Blood() { return world.scene().Find("Enemy/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }
    float Distance() { return glm::distance(enemy->Position(), hero->Position()); }
    float HeroHealth() { return PlayerStatus::health; }
    // Copies of the pool of kind `Pool` that are in use now.
    template <class Pool>
    int InUse() {
        int n = 0;
        for (SceneObject* copy : Pool::SharedInstance->pooledObjects) n += copy->IsActiveInScene() ? 1 : 0;
        return n;
    }

    TestWorld world;
    SceneObject* enemy = nullptr;
    SceneObject* hero = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
    PhysicsBody* body = nullptr;
};

}  // namespace velmora::test
