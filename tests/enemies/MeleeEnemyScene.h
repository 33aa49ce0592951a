#pragma once
// A headless arena for the template enemy and the melee kinds: walkable ground, the real hero
// prefab, one enemy prefab instance named "Enemy" aimed at him, and the hero's kinds of attack
// volumes (tagged trigger boxes with kinematic bodies) parked far off until a test moves them
// onto the enemy. The same scene serves every kind, so the template's rules run as one table.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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
struct EnemyState {
    float health = 0.0f;
    bool isDead = false;
    bool isDamaged = false;
    bool isAttacking = false;
    bool isPlayerOnSight = false;
    bool isColliderOnOff = false;
};

template <class T>
EnemyState StateOf(const SceneObject& o) {
    const T* e = o.Get<T>();
    return {e->health, e->isDead, e->isDamaged, e->isAttacking, e->isPlayerOnSight, e->isColliderOnOff};
}

// One enemy kind as the shared tables see it.
struct MeleeKind {
    const char* name;  // class name, for test names
    const char* prefab;
    EnemyState (*state)(const SceneObject&);
    bool firesDamaged;     // a sword hit fires "Damaged"
    bool hitSoundInWindow;  // a sword hit inside the damage window still plays a hit sound
    bool deathTogglesCollider;  // death inverts the collider's flag instead of disabling it
    const char* strikeSet;  // overrides of the kind's own strike fields (comma first)
    double strikeLead;  // seconds from stopping to attack to the weapon going live
    double strikeLive;  // seconds the weapon stays live
    bool recoveryHoldsStill = false;  // a hit while chasing holds the agent still for 2 s
};

inline std::string Vec(const Vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

class MeleeEnemyScene {
public:
    static constexpr float kFar = 500.0f;

    // The hero at `heroAt`, the enemy of `kind` at `enemyAt` aimed at him, with `set` overrides
    // (comma first), `extra` objects (comma first) and its `rirer`. Globals start afresh; playerAttackDamage
    // is 2.
    void Load(const MeleeKind& kind, const Vec3& enemyAt, const Vec3& heroAt, const std::string& set = "",
              const std::string& extra = "", const std::string& rirer = "Hero") {
        const std::string k = kind.name;
        RegisterTemplateEnemyTypes();
        world.Load(R"({"objects": [
            {"name": "GameControl", "components": [{"type": "GameControl"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [60, 1, 60], "walkable": true}]},
            {"prefab": "hero", "position": )" + Vec(heroAt) + R"(},
            {"prefab": ")" + kind.prefab + R"(", "name": "Enemy", "position": )" + Vec(enemyAt) + R"(, "set": {
                ")" + k + R"(.player": "Hero", ")" + k + R"(.rirer": ")" + rirer + R"(",
                "NavigationTargetSetter.target": "Hero")" + set + R"(}})" +
                   Volume("Sword", "PlayerBasicAttack") + Volume("Sword2", "PlayerBasicAttack") +
                   Volume("EliteSword", "PlayerEliteAttack") + Volume("Magic", "PlayerMagic") + extra + "]}");
        GameControl::playerAttackDamage = 2.0f;
        enemy = world.scene().Find("Enemy");
        hero = world.scene().Find("Hero");
        ASSERT_NE(enemy, nullptr);
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        coll = enemy->Get<Collider>();
        weapon = world.scene().Find("Enemy/Weapon");
        world.Frame();  // start-ups
        Sounds().Clear();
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
    Collider* coll = nullptr;
};

}  // namespace velmora::test
