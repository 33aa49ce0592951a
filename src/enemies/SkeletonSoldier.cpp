#include "enemies/SkeletonSoldier.h"

#include "enemies/PlayerDetector.h"
#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

float DistanceBetween(const SceneObject& a, const SceneObject& b) {
    return glm::distance(a.Position(), b.Position());
}

}  // namespace

void SkeletonSoldier::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    detector = playerDetector ? playerDetector->Get<PlayerDetector>() : nullptr;
    if (!EnemyReferencesPresent(*this, "SkeletonSoldier",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon},
                                 {"playerDetector (with a PlayerDetector)", detector}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;

    isAttacking = false;
    isPlayerOnSight = false;
    isBlocking = false;
    isBlockingCoroutine = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
}

bool SkeletonSoldier::IsInFront() {
    // Read afresh every time: the detector's flag changes in the physics steps.
    return detector && detector->isInFront;
}

void SkeletonSoldier::SetCanMove(bool value) {
    if (agent) agent->canMove = value;
}

void SkeletonSoldier::OnFrame() {
    // Roll-through rule.
    if (rirer && DistanceBetween(Object(), *rirer) <= kRollThroughDistance && PlayerController::isRolling &&
        !isDead && !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    // Sight rule: once seen, the target is chased however far it goes.
    if (player && DistanceBetween(Object(), *player) <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        if (anim) anim->SetFloat("MoveSpeed", 1.0f);
        SetCanMove(true);
    }

    if (isPlayerOnSight) {
        const bool inFront = IsInFront();
        // Guard rule: only the hero in the detector raises it.
        if (inFront && !isDead && !isAttacking && !isDamaged && !isBlocking) {
            isBlocking = true;
            if (player) Object().LookAt(player->Position());
            if (anim) anim->SetBool("IsBlocking", true);
            SetCanMove(false);
        }
        // Guard-drop rule.
        if (!inFront && !isDead && isBlocking && !isAttacking && !isBlockingCoroutine) co1 = StartRoutine(StopBlocking());
        // Attack-from-guard rule: it strikes only with its guard up.
        if (player && DistanceBetween(Object(), *player) <= attackRadius && !isDead && isBlocking && !isDamaged &&
            !isBlockingCoroutine && !isAttacking)
            co = StartRoutine(Attack());
        // Hit-stun rule.
        if (isDamaged) {
            StopRoutine(co);
            StopRoutine(co1);
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
        }
    }

    // Death rule.
    if (isDead) {
        if (anim) anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            if (player) Object().LookAt(player->Position());
            GameControl::levelKillCount += 1;
            // Inverted, not switched off: a collider that roll-through had off comes back on.
            if (coll) coll->SetEnabled(!coll->IsEnabled());
            StopAllRoutines();
            if (agent) {
                agent->canMove = false;
                agent->SetEnabled(false);
            }
            if (weapon) weapon->SetActive(false);
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

void SkeletonSoldier::OnOverlapBegin(SceneObject& other) {
    if (other.tag == "PlayerBasicAttack") {
        SwordHit(GameControl::playerAttackDamage);
    } else if (other.tag == "PlayerEliteAttack") {
        SwordHit(2.0f * GameControl::playerAttackDamage);
    } else if (other.tag == "PlayerMagic") {
        MagicHit(1.5f * GameControl::playerAttackDamage);
    }
}

void SkeletonSoldier::SwordHit(float damage) {
    // A blocked hit only sounds: no blood, no damage window, no death check.
    if (IsInFront()) {
        if (sound) sound->PlayOneShot(block, 1.0f);
        return;
    }
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(enemyhit[Random::Range(0, 2)], 1.0f);
    if (!isDamaged) {
        health -= damage;
        StartRoutine(CanBeDamaged());
        if (anim) anim->SetTrigger("Damaged");
    }
    DeathCheck();
}

void SkeletonSoldier::MagicHit(float damage) {
    // Magic is never blocked, and it does not make the soldier flinch.
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(enemyhit[2], 1.0f);
    if (!isDamaged) {
        health -= damage;
        StartRoutine(CanBeDamaged());
    }
    DeathCheck();
}

void SkeletonSoldier::DeathCheck() {
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

Routine SkeletonSoldier::Attack() {
    // 1. Hold still, facing the target.
    isAttacking = true;
    SetCanMove(false);
    if (player) Object().LookAt(player->Position());
    co_await Wait(attackCooldown);
    // 2. The swing begins.
    if (anim) anim->SetTrigger("Attack");
    co_await Wait(kSwingLeadIn);
    // 3. The weapon comes out and the soldier lunges along its forward.
    if (sound) {
        sound->SetClip(attack);
        sound->Play();
    }
    if (weapon) weapon->SetActive(true);
    if (rb) rb->AddVelocity(kLungeSpeed * Object().Forward());
    co_await Wait(attackDuration);
    // 4. The weapon goes in.
    if (weapon) weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5. Every strike lowers the guard.
    SetCanMove(true);
    if (anim) {
        anim->SetFloat("MoveSpeed", 1.0f);
        anim->SetBool("IsBlocking", false);
    }
    isBlocking = false;
    isAttacking = false;
}

Routine SkeletonSoldier::StopBlocking() {
    isBlockingCoroutine = true;
    co_await Wait(blockingCooldown);
    // The guard drops even if the hero came back meanwhile; the guard rule raises it again.
    isBlocking = false;
    if (anim) {
        anim->SetBool("IsBlocking", false);
        anim->SetFloat("MoveSpeed", 1.0f);
    }
    SetCanMove(true);
    isBlockingCoroutine = false;
}

Routine SkeletonSoldier::CanBeDamaged() {
    isDamaged = true;
    if (weapon) weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine SkeletonSoldier::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    isBlocking = false;
    isBlockingCoroutine = false;
    if (anim) anim->SetBool("IsBlocking", false);
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine SkeletonSoldier::ColliderOnOff() {
    isColliderOnOff = true;
    if (coll) coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    if (coll) coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine SkeletonSoldier::DestroyObject() {
    co_await Wait(kRemovalDelay);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
