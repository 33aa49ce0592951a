/*
 * Ties the enemy to the shared chase, damage and death rules and supplies its strike. OnFrame
 * hands ChaseRules the strike and the hit recovery as callables, then runs the death rule.
 * Overlaps go to DamageIntake by tag.
 */
#include "enemies/BasicEnemy.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void BasicEnemy::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool BasicEnemy::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "BasicEnemy", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void BasicEnemy::OnFrame() {
    if (!ReferencesPresent()) return;
    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });
    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void BasicEnemy::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, weapon); });
}

void BasicEnemy::SetCanMove(bool value) { agent->canMove = value; }

Routine BasicEnemy::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    // Aimed after the wait, so the strike goes to where the target stands now, not where it stood
    // when the enemy stopped.
    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
    co_await Wait(kStrikeLeadIn);

    // The weapon is already live during the lead-in: with attackDuration 1.0, an uninterrupted
    // strike keeps it on for 0.5 + 1.0 = 1.5 s.
    co_await Wait(attackDuration);

    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);

    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

}  // namespace velmora
