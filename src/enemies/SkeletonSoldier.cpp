#include "enemies/SkeletonSoldier.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "enemies/PlayerDetector.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void SkeletonSoldier::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    isBlocking = false;
    isBlockingCoroutine = false;
    StartIdle(*this, *anim);
}

bool SkeletonSoldier::ReferencesPresent() {
    detector = playerDetector ? playerDetector->Get<PlayerDetector>() : nullptr;
    return EnemyReferencesPresent(*this, "SkeletonSoldier", anim, agent,
                                  {{"player", player},
                                   {"rirer", rirer},
                                   {"weapon", weapon},
                                   {"playerDetector (with a PlayerDetector)", detector},
                                   {"blood", blood}});
}

bool SkeletonSoldier::IsInFront() {
    // Read afresh every time: the detector's flag changes in the physics steps.
    return detector->isInFront;
}

void SkeletonSoldier::SetCanMove(bool value) { agent->canMove = value; }

void SkeletonSoldier::OnFrame() {
    if (!ReferencesPresent()) return;
    const float toTarget = DistanceBetween(Object(), *player);
    RollThroughRule(*this);
    SightRule(*this, *anim, *agent, toTarget);

    if (isPlayerOnSight) {
        const bool inFront = IsInFront();
        // Guard rule: only the hero in the detector raises it.
        if (inFront && !isDead && !isAttacking && !isDamaged && !isBlocking) {
            isBlocking = true;
            Object().LookAt(player->Position());
            anim->SetBool("IsBlocking", true);
            SetCanMove(false);
        }
        // Guard-drop rule.
        if (!inFront && !isDead && isBlocking && !isAttacking && !isBlockingCoroutine)
            co1 = StartRoutine(StopBlocking());
        // Attack-from-guard rule: it strikes only with its guard up.
        if (toTarget <= attackRadius && !isDead && isBlocking && !isDamaged && !isBlockingCoroutine && !isAttacking)
            co = StartRoutine(Attack());
        // Hit-stun rule: both routines stop before the recovery starts.
        if (isDamaged) {
            StopRoutine(co);
            StopRoutine(co1);
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
        }
    }

    // Death rule, with the collider's flag inverted.
    DeathRule(*this, *anim, *agent, co, {.invertsCollider = true, .weapon = weapon});
}

void SkeletonSoldier::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    if (hit->IsSword()) {
        SwordHit(*hit);
        return;
    }
    // Magic is never blocked, and it does not make the soldier flinch.
    if (TakeHit(*this, *anim, *hit, false)) StartRoutine(DamageWindow(isDamaged, weapon));
    DeathCheck(*this, *agent);
}

void SkeletonSoldier::SwordHit(const HeroHit& hit) {
    // A blocked hit only sounds: no blood, no damage window, no death check.
    if (IsInFront()) {
        sound->PlayOneShot(block, 1.0f);
        return;
    }
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(HitSound(enemyhit, hit), 1.0f);
    if (!isDamaged) {
        TakeHealth(*this, hit.damage);
        StartRoutine(DamageWindow(isDamaged, weapon));
        anim->SetTrigger("Damaged");
    }
    DeathCheck(*this, *agent);
}

Routine SkeletonSoldier::Attack() {
    // 1. Hold still, facing the target.
    isAttacking = true;
    SetCanMove(false);
    Object().LookAt(player->Position());
    co_await Wait(attackCooldown);
    // 2. The swing begins.
    anim->SetTrigger("Attack");
    co_await Wait(kSwingLeadIn);
    // 3. The weapon comes out and the soldier lunges along its forward.
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
    rb->AddVelocity(kLungeSpeed * Object().Forward());
    co_await Wait(attackDuration);
    // 4. The weapon goes in.
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5. Every strike lowers the guard.
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    anim->SetBool("IsBlocking", false);
    isBlocking = false;
    isAttacking = false;
}

Routine SkeletonSoldier::StopBlocking() {
    isBlockingCoroutine = true;
    co_await Wait(blockingCooldown);
    // The guard drops even if the hero came back meanwhile; the guard rule raises it again.
    isBlocking = false;
    anim->SetBool("IsBlocking", false);
    anim->SetFloat("MoveSpeed", 1.0f);
    SetCanMove(true);
    isBlockingCoroutine = false;
}

Routine SkeletonSoldier::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    isBlocking = false;
    isBlockingCoroutine = false;
    anim->SetBool("IsBlocking", false);
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

}  // namespace velmora
