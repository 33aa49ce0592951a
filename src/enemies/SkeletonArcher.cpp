#include "enemies/SkeletonArcher.h"

#include "combat_objects/ObjectPoolArrow.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void SkeletonArcher::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool SkeletonArcher::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "SkeletonArcher", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"arrow", arrow}, {"blood", blood}});
}

void SkeletonArcher::SetCanMove(bool value) { agent->canMove = value; }

void SkeletonArcher::FaceTarget() { Object().LookAt(player->Position()); }

void SkeletonArcher::OnFrame() {
    if (!ReferencesPresent()) return;
    const float toTarget = DistanceBetween(Object(), *player);
    RollThroughRule(*this);
    SightRule(*this, *anim, *agent, toTarget);

    if (isPlayerOnSight) {
        // Attack-start rule; the shot itself stops the walk animation.
        if (toTarget <= attackRadius && !isDead && !isAttacking && !isDamaged) co = StartRoutine(Attack());
        // Hit-stun rule: a stopped shot leaves isAttacking set until the recovery clears it.
        HitStunRule(*this, co, [this] { return AfterDamaged(); });
    }

    // Death rule: the arrow in hand goes too, and the collider's flag is inverted.
    if (DeathIsDue(*this, *anim)) {
        StopRoutine(co);
        FaceTarget();
        arrow->SetActive(false);
        Die(*this, *agent, {.invertsCollider = true});
    }
}

void SkeletonArcher::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    // The archer has no weapon to put away.
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, nullptr); });
}

Routine SkeletonArcher::Attack() {
    // 1. Stop, facing the target.
    FaceTarget();
    isAttacking = true;
    anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2. Draw, with the arrow in hand.
    arrow->SetActive(true);
    FaceTarget();
    anim->SetTrigger("Attack");
    co_await Wait(attackDuration);
    // 3. Let go: the strike lands where the target stands now. No free copy: no strike.
    arrow->SetActive(false);
    if (ObjectPoolArrow* pool = ObjectPoolArrow::SharedInstance) {
        if (SceneObject* shot = pool->GetPooledObject()) {
            shot->SetPosition(player->Position());
            shot->SetActive(true);
        }
    }
    co_await Wait(nextAttackDuration);
    // 4. Back to the chase.
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
}

Routine SkeletonArcher::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    arrow->SetActive(false);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

}  // namespace velmora
