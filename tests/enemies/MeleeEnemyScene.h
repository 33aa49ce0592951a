#pragma once
// The arena for the template enemy and the melee kinds. The same scene serves every kind, so the
// template's rules run as one table.

#include <gtest/gtest.h>

#include <string>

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
    bool firesDamaged;                // a sword hit fires "Damaged"
    bool hitSoundInWindow;            // a sword hit inside the damage window still plays a hit sound
    bool deathTogglesCollider;        // death inverts the collider's flag instead of disabling it
    const char* strikeSet;            // overrides of the kind's own strike fields (comma first)
    double strikeLead;                // seconds from stopping to attack to the weapon going live
    double strikeLive;                // seconds the weapon stays live
    bool recoveryHoldsStill = false;  // a hit while chasing holds the agent still for 2 s
};
inline void PrintTo(const MeleeKind& row, std::ostream* os) { *os << row.name; }

// The template enemy or a melee kind, named "Enemy", in the shared arena on a floor 60 wide,
// with two basic sword volumes, the elite sword and the magic.
class MeleeEnemyScene : public EnemyArena {
public:
    // The hero at `heroAt`, the enemy of `kind` at `enemyAt` aimed at him, with `set` overrides
    // (comma first), `extra` objects (comma first) and its `rirer`. Globals start afresh; playerAttackDamage
    // is 2.
    void Load(const MeleeKind& kind, const Vec3& enemyAt, const Vec3& heroAt, const std::string& set = "",
              const std::string& extra = "", const std::string& rirer = "Hero") {
        RegisterEnemyTypes();
        LoadArena({.floorSize = 60.0f,
                   .heroAt = heroAt,
                   .foe = {.type = kind.name, .prefab = kind.prefab, .at = enemyAt, .rirer = rirer, .set = set},
                   .volumes = {{"Sword", "PlayerBasicAttack"},
                               {"Sword2", "PlayerBasicAttack"},
                               {"EliteSword", "PlayerEliteAttack"},
                               {"Magic", "PlayerMagic"}},
                   .after = extra});
        if (::testing::Test::HasFatalFailure()) return;
        enemy = foe;
        anim = enemy->Get<AnimationController>();
        agent = enemy->Get<NavigationAgent>();
        coll = enemy->Get<Collider>();
        weapon = world.scene().Find("Enemy/Weapon");
    }

    // Moves a volume onto the enemy's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) { EnemyArena::HitWith({volume}, 0.9f); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }

    SceneObject* enemy = nullptr;
    SceneObject* weapon = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
};

}  // namespace velmora::test
