#include "enemies/EnemyTreant.h"

#include "combat_objects/ObjectPoolVine.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyTreant::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyTreant::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemyTreant", anim, agent,
                                  {{"player", player},
                                   {"rirer", rirer},
                                   {"weapon", weapon},
                                   {"blood", blood},
                                   {"treantShockwave", treantShockwave}});
}

void EnemyTreant::OnFrame() {
    if (!ReferencesPresent()) return;
    const float toTarget = DistanceBetween(Object(), *player);
    RollThroughRule(*this);
    SightRule(*this, *anim, *agent, toTarget);

    if (isPlayerOnSight) {
        // Range rule first: at exactly attackRadius both rules hold, and the range attack's first
        // step sets isAttacking before the melee rule looks.
        if (toTarget >= attackRadius && !isDead && toTarget <= aggroDist && !isAttacking) {
            anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(RangeAttack());
        }
        // Melee rule: no damage-window test, and no hit stun after it: hits never stop an attack.
        if (toTarget <= attackRadius && !isDead && !isAttacking) {
            anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(Attack());
        }
    }

    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void EnemyTreant::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    // Sword hits show "Damaged" only while it is not attacking; they take health either way. Its
    // damage window leaves the weapon as it is: a hit does not interrupt the blow.
    DamageIntake(
        *this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, nullptr); }, !isAttacking);
}

void EnemyTreant::SetCanMove(bool value) { agent->canMove = value; }

Routine EnemyTreant::RangeAttack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(rangeAttackCooldown);

    Object().LookAt(player->Position());
    anim->SetTrigger("RangeAttack");
    // An empty pool (or none in the scene) skips the vine; the waits go on as if it was made.
    // The vine keeps its own rotation.
    if (ObjectPoolVine::SharedInstance != nullptr) {
        if (SceneObject* vine = ObjectPoolVine::SharedInstance->GetPooledObject()) {
            vine->SetPosition(player->Position());
            vine->SetActive(true);
        }
    }
    co_await Wait(rangeAttackDuration);

    co_await Wait(nextRangeAttackDuration);

    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemyTreant::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    co_await Wait(kStrikeLeadIn);

    weapon->SetActive(true);
    sound->SetClip(attack);
    sound->Play();
    treantShockwave->Play();
    co_await Wait(attackDuration);

    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);

    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

}  // namespace velmora
