#include "enemies/EnemySamuraiKatana.h"

#include <glm/geometric.hpp>
#include <limits>

#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

// Straight-line distance between two objects; a missing one is out of every range.
float DistanceBetween(const SceneObject& from, const SceneObject* to) {
    if (!to) return std::numeric_limits<float>::infinity();
    return glm::distance(from.Position(), to->Position());
}

}  // namespace

void EnemySamuraiKatana::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    // A badly wired scene stands the enemy still, with an error naming what is missing.
    if (!EnemyReferencesPresent(*this, "EnemySamuraiKatana",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule turns it on.
}

void EnemySamuraiKatana::OnFrame() {
    // 1. Roll-through rule.
    if (DistanceBetween(Object(), rirer) <= kRollThroughDistance && PlayerController::isRolling && !isDead &&
        !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    // 2. Sight rule: once seen, the target is chased wherever it goes.
    const float toTarget = DistanceBetween(Object(), player);
    if (toTarget <= aggroDist && !isPlayerOnSight && !isDead) {
        // It closes in at half pace for its opening dash attack.
        isPlayerOnSight = true;
        isDashing = true;
        if (anim) anim->SetFloat("MoveSpeed", kDashMoveSpeed);
        SetCanMove(true);
    }

    // 3. Only once the target has been seen.
    if (isPlayerOnSight) {
        // 3.1 Attack-start rule: the combo once the dash attack is over, the dash attack before.
        if (!isDashing && toTarget <= attackRadius && !isDead && !isAttacking && !isDamaged) {
            if (anim) anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(Attack());
        }
        if (isDashing && toTarget <= attackRadius && !isDead && !isAttacking && !isDamaged) {
            if (anim) anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(DashAttack());
        }
        // 3.2 Hit-stun rule: an Attack stopped here leaves isAttacking set until AfterDamaged ends.
        if (isDamaged) {
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
            StopRoutine(co);
        }
    }

    // 4. Death rule.
    if (isDead) {
        if (anim) anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            Face(player);
            GameControl::levelKillCount += 1;
            if (coll) coll->SetEnabled(false);
            StopAllRoutines();
            SetCanMove(false);
            if (agent) agent->SetEnabled(false);
            if (weapon) weapon->SetActive(false);
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

void EnemySamuraiKatana::OnOverlapBegin(SceneObject& other) {
    // Damage intake: one tag per volume, so at most one row applies.
    if (other.tag == "PlayerBasicAttack")
        TakeHit(GameControl::playerAttackDamage, true, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerEliteAttack")
        TakeHit(2.0f * GameControl::playerAttackDamage, true, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerMagic")
        TakeHit(1.5f * GameControl::playerAttackDamage, false, enemyhit[2]);
    else
        return;
    DeathCheck();
}

void EnemySamuraiKatana::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged && anim) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemySamuraiKatana::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemySamuraiKatana::SetCanMove(bool value) {
    if (agent) agent->canMove = value;
}

void EnemySamuraiKatana::Face(const SceneObject* target) {
    if (target) Object().LookAt(target->Position());
}

void EnemySamuraiKatana::Cut(const char* trigger) {
    if (anim) anim->SetTrigger(trigger);
    if (rb) rb->AddVelocity(Object().Forward() * kCutPush);
    if (sound) {
        sound->SetClip(attack);
        sound->Play();
    }
    if (weapon) weapon->SetActive(true);
}

Routine EnemySamuraiKatana::DashAttack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    Face(player);
    if (anim) anim->SetTrigger("DashAttack");
    if (rb) rb->AddVelocity(Object().Forward() * kCutPush);
    if (sound) {
        sound->SetClip(attack);
        sound->Play();
    }
    co_await Wait(kDashLeadIn);
    // 2-3.
    if (weapon) weapon->SetActive(true);
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    // 4. A hit stops this routine before here: it dashes again at its next strike.
    if (weapon) weapon->SetActive(false);
    if (agent) agent->maxSpeed = kSpeedAfterDash;
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    isDashing = false;
    isAttacking = false;
}

Routine EnemySamuraiKatana::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2-4.
    Face(player);
    Cut("Attack1");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    if (weapon) weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5-7.
    Cut("Attack2");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    if (weapon) weapon->SetActive(false);
    co_await Wait(finalAttackDuration);
    // 8.
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemySamuraiKatana::CanBeDamaged() {
    isDamaged = true;
    if (weapon) weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemySamuraiKatana::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemySamuraiKatana::ColliderOnOff() {
    isColliderOnOff = true;
    if (coll) coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    if (coll) coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemySamuraiKatana::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
