/*
 * Runs an enemy whose strike is a hop back followed by a lunge, both made by setting the physics
 * body's velocity. Each frame applies the shared chase rules and then the death rule, while
 * overlaps go to the damage intake. Attack and AfterDamaged share isAttacking and the agent's
 * canMove flag, and each ends by letting the wolf move again.
 */
#include "enemies/EnemyWolf.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyWolf::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyWolf::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemyWolf", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemyWolf::OnFrame() {
    if (!ReferencesPresent()) return;
    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(); });
    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void EnemyWolf::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, weapon); });
}

void EnemyWolf::SetCanMove(bool value) { agent->canMove = value; }

Routine EnemyWolf::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    // Relies on LookAt having just turned Forward towards the target; the push adds to whatever
    // velocity the body already has.
    rb->SetVelocity(rb->Velocity() - kHopBack * Object().Forward());  // a hop away from the target
    co_await Wait(kHopToLunge);

    // Overwriting keeps the hop's backward speed from weakening the lunge.
    rb->SetVelocity(kLunge * Object().Forward());  // replaces the velocity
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

Routine EnemyWolf::AfterDamaged() {
    // The wolf keeps moving while it recovers.
    coroAfterDamaged = true;
    co_await Wait(kRecovery);
    // Attack clears this only at its end, so one stopped partway would leave it set.
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

}  // namespace velmora
