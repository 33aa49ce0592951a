#pragma once
// A headless arena for the spiderling, the two samurai and the bat: walkable ground, the real
// hero prefab, one enemy prefab instance named "Enemy" aimed at him, the hero's kinds of attack
// volumes (tagged trigger boxes with kinematic bodies) parked far off until a test moves them
// onto the enemy, and optionally a poison pool. One scene serves the four kinds, so the rules
// they share run as one table.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat_objects/PoolTypes.h"
#include "enemies/MeleeEnemyTypes.h"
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
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora::test {

// What every kind shows of itself, read the same way whatever its class.
struct MeleeState {
    float health = 0.0f;
    bool isDead = false;
    bool isDamaged = false;
    bool isAttacking = false;
    bool isPlayerOnSight = false;
    bool isColliderOnOff = false;
    bool isDeadTrigger = false;
};

template <class T>
MeleeState MeleeStateOf(const SceneObject& o) {
    const T* e = o.Get<T>();
    return {e->health, e->isDead, e->isDamaged, e->isAttacking, e->isPlayerOnSight, e->isColliderOnOff,
            e->isDeadTrigger};
}

// One kind as the shared tables see it.
struct MeleeKindRow {
    const char* name;  // class name: field overrides and test names
    const char* prefab;
    MeleeState (*state)(const SceneObject&);
    const char* collider;  // path of the body collider's object below the enemy ("" for its own)
    int killsPerDeath;     // what one death adds to the kill count
    float recovery;        // seconds a hit holds the chase still
};

inline std::string JsonVec(const Vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class MeleeEnemyTypesScene {
public:
    static constexpr float kFar = 500.0f;

    // The hero at `heroAt`, the enemy of `kind` at `enemyAt` facing +z and aimed at him, with
    // `set` overrides (comma first) and `extra` objects (comma first); `rirer` is the object its
    // roll-through rule measures to. Globals start afresh; playerAttackDamage is 2.
    void Load(const MeleeKindRow& kind, const Vec3& enemyAt, const Vec3& heroAt, const std::string& set = "",
              const std::string& extra = "", const std::string& rirer = "Hero") {
        RegisterTemplateEnemyTypes();
        RegisterPoolTypes();
        RegisterMeleeEnemyTypes();
        ResetPoolGlobals();
        const std::string k = kind.name;
        world.Load(R"({"objects": [
            {"name": "GameControl", "components": [{"type": "GameControl"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [80, 1, 80], "walkable": true}]},
            {"prefab": "hero", "position": )" + JsonVec(heroAt) + R"(},
            {"prefab": ")" + kind.prefab + R"(", "name": "Enemy", "position": )" + JsonVec(enemyAt) + R"(, "set": {
                ")" + k + R"(.player": "Hero", ")" + k + R"(.rirer": ")" + rirer + R"(",
                "NavigationTargetSetter.target": "Hero")" + set + R"(}})" +
                   Volume("Sword", "PlayerBasicAttack") + Volume("Sword2", "PlayerBasicAttack") +
                   Volume("EliteSword", "PlayerEliteAttack") + Volume("Magic", "PlayerMagic") +
                   Volume("Magic2", "PlayerMagic") + extra + "]}");
        GameControl::playerAttackDamage = 2.0f;
        enemy = world.scene().Find("Enemy");
        hero = world.scene().Find("Hero");
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(hero, nullptr);
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        rb = enemy->Get<PhysicsBody>();
        const std::string collider = kind.collider;
        coll = (collider.empty() ? enemy : world.scene().Find("Enemy/" + collider))->Get<Collider>();
        weapon = world.scene().Find("Enemy/Weapon");
        ASSERT_NE(coll, nullptr);
        ASSERT_NE(weapon, nullptr);
        world.Frame();  // start-ups
        Sounds().Clear();
    }

    // A poison pool of `count` copies, as a level places it (comma first, for `extra`).
    static std::string PoisonPool(int count) {
        return R"(, {"prefab": "pool_poison", "set": {"ObjectPoolPoison.amountToPool": )" + std::to_string(count) +
               "}}";
    }

    // A tagged trigger box with a kinematic body, parked far off.
    static std::string Volume(const std::string& name, const std::string& tag) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(kFar) +
               R"(, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
            {"type": "Collider", "size": [0.6, 0.6, 0.6], "isTrigger": true}]})";
    }

    // Moves a volume onto the enemy's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) {
        world.scene().Find(volume)->SetPosition(enemy->Position() + Vec3(0.0f, 1.0f, 0.0f));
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
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    int HitSounds() { return Sounds().PlayCount("swordhit1") + Sounds().PlayCount("swordhit2"); }
    std::uint64_t Blood() { return world.scene().Find("Enemy/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }
    float Distance() { return glm::distance(enemy->Position(), hero->Position()); }

    TestWorld world;
    SceneObject* enemy = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* weapon = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    PhysicsBody* rb = nullptr;
    Collider* coll = nullptr;
};

}  // namespace velmora::test
