/*
 * Runs an enemy that throws pooled fireballs from a standstill. Each frame the sight-line rules
 * may start Attack, whose handle stays in `co` so that the death rule can stop it mid-throw.
 * Attack keeps `isAttacking` set and the agent halted until its last wait is over, then gives
 * movement back.
 */
#include "enemies/EnemyGoblinRange.h"

#include "combat_objects/ObjectPoolFireball.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "enemies/SightLine.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyGoblinRange::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyGoblinRange::ReferencesPresent() {
    return EnemyReferencesPresent(
        *this, "EnemyGoblinRange", anim, agent,
        {{"player", player}, {"rirer", rirer}, {"attackSpawner", attackSpawner}, {"blood", blood}});
}

void EnemyGoblinRange::OnFrame() {
    if (!ReferencesPresent()) return;
    SightLineRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });
    // There is no weapon to put away.
    DeathRule(*this, *anim, *agent, co, {});
}

void EnemyGoblinRange::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    // The null weapon leaves the window with only `isDamaged` to set and clear.
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, nullptr); });
}

void EnemyGoblinRange::SetCanMove(bool value) { agent->canMove = value; }

// With attackCooldown 1, attackDuration 0.5 and nextAttackDuration 2, the fireball leaves at 1.5 s
// and the chase resumes at 3.5 s.
Routine EnemyGoblinRange::Attack() {
    Object().LookAt(player->Position());
    isAttacking = true;
    anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    co_await Wait(attackCooldown);

    // Faces the target again, since it may have moved during the cooldown.
    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    co_await Wait(attackDuration);

    // An empty pool (or none in the scene) skips the throw; the waits go on as if it was made.
    if (ObjectPoolFireball::SharedInstance != nullptr) {
        if (SceneObject* fireball = ObjectPoolFireball::SharedInstance->GetPooledObject()) {
            // Placed and turned before activation, so that a reused fireball does not go live
            // where its last flight left it.
            fireball->SetPosition(attackSpawner->Position());
            fireball->SetRotation(attackSpawner->Rotation());
            fireball->SetActive(true);
        }
    }
    co_await Wait(nextAttackDuration);

    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
}

}  // namespace velmora
