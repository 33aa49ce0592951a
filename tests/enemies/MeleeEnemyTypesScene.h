#pragma once
// The arena for the spiderling, the two samurai and the bat, optionally with a poison pool. One
// scene serves the four kinds, so the rules they share run as one table.

#include <gtest/gtest.h>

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
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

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
    return {e->health,          e->isDead,          e->isDamaged,    e->isAttacking,
            e->isPlayerOnSight, e->isColliderOnOff, e->isDeadTrigger};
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

// One enemy of these kinds, named "Enemy", in the shared arena, with two basic sword volumes,
// the elite sword and two magic volumes.
class MeleeEnemyTypesScene : public EnemyArena {
public:
    // The hero at `heroAt`, the enemy of `kind` at `enemyAt` facing +z and aimed at him, with
    // `set` overrides (comma first) and `extra` objects (comma first); `rirer` is the object its
    // roll-through rule measures to. Globals start afresh; playerAttackDamage is 2.
    void Load(const MeleeKindRow& kind, const Vec3& enemyAt, const Vec3& heroAt, const std::string& set = "",
              const std::string& extra = "", const std::string& rirer = "Hero") {
        RegisterEnemyTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
        LoadArena({.heroAt = heroAt,
                   .foe = {.type = kind.name, .prefab = kind.prefab, .at = enemyAt, .rirer = rirer, .set = set},
                   .volumes = {{"Sword", "PlayerBasicAttack"},
                               {"Sword2", "PlayerBasicAttack"},
                               {"EliteSword", "PlayerEliteAttack"},
                               {"Magic", "PlayerMagic"},
                               {"Magic2", "PlayerMagic"}},
                   .after = extra});
        if (::testing::Test::HasFatalFailure()) return;
        enemy = foe;
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        rb = enemy->Get<PhysicsBody>();
        const std::string collider = kind.collider;
        coll = (collider.empty() ? enemy : world.scene().Find("Enemy/" + collider))->Get<Collider>();
        weapon = world.scene().Find("Enemy/Weapon");
        ASSERT_NE(coll, nullptr);
        ASSERT_NE(weapon, nullptr);
    }

    // A poison pool of `count` copies, as a level places it (comma first, for `extra`).
    static std::string PoisonPool(int count) {
        return R"(, {"prefab": "pool_poison", "set": {"ObjectPoolPoison.amountToPool": )" + std::to_string(count) +
               "}}";
    }

    // Moves a volume onto the enemy's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) { EnemyArena::HitWith({volume}, 1.0f); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }

    SceneObject* enemy = nullptr;
    SceneObject* weapon = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    PhysicsBody* rb = nullptr;
    Collider* coll = nullptr;
};

}  // namespace velmora::test
