/*
 * Drives one enemy from three engine callbacks: start finds its parts and sets it idle, each frame
 * applies the shared chase rules and then the death rule, and overlaps feed the damage intake. The
 * routines here supply the strike and the damage window, and share isAttacking and the weapon's
 * active state.
 */
#include "enemies/EnemySoul.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemySoul::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemySoul::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemySoul", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemySoul::OnFrame() {
    if (!ReferencesPresent()) return;
    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });
    DeathRule(*this, *anim, *agent, co, {.invertsCollider = true, .weapon = weapon});
}

void EnemySoul::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return CanBeDamaged(); });
}

void EnemySoul::SetCanMove(bool value) { agent->canMove = value; }

// With attackCooldown 1, attackAnimationDuration 0.5, attackDuration 0.25 and nextAttackDuration
// 1, the weapon is live from 1.5 to 1.75 s and isAttacking clears at 2.75 s.
Routine EnemySoul::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    co_await Wait(attackAnimationDuration);

    weapon->SetActive(true);
    sound->SetClip(attack);
    sound->Play();
    co_await Wait(attackDuration);

    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);

    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemySoul::CanBeDamaged() {
    isDamaged = true;
    // A hit can land mid-strike, so the weapon goes off here without waiting for Attack's own
    // step.
    weapon->SetActive(false);
    if (isAttacking) sound->Stop();
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

}  // namespace velmora
