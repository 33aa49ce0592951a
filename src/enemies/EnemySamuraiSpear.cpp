#include "enemies/EnemySamuraiSpear.h"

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

void EnemySamuraiSpear::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    // A badly wired scene stands the enemy still, with an error naming what is missing.
    if (!EnemyReferencesPresent(*this, "EnemySamuraiSpear",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule turns it on.
}

void EnemySamuraiSpear::OnFrame() {
    // 1. Roll-through rule.
    if (DistanceBetween(Object(), rirer) <= kRollThroughDistance && PlayerController::isRolling && !isDead &&
        !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    // 2. Sight rule: once seen, the target is chased wherever it goes.
    const float toTarget = DistanceBetween(Object(), player);
    if (toTarget <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        if (anim) anim->SetFloat("MoveSpeed", 1.0f);
        SetCanMove(true);
    }

    // 3. Only once the target has been seen.
    if (isPlayerOnSight) {
        // 3.1 Attack-start rule.
        if (toTarget <= attackRadius && !isDead && !isAttacking && !isDamaged) {
            if (anim) anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(Attack());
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

void EnemySamuraiSpear::OnOverlapBegin(SceneObject& other) {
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

void EnemySamuraiSpear::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged && anim) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemySamuraiSpear::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemySamuraiSpear::SetCanMove(bool value) {
    if (agent) agent->canMove = value;
}

void EnemySamuraiSpear::Face(const SceneObject* target) {
    if (target) Object().LookAt(target->Position());
}

void EnemySamuraiSpear::Thrust(const char* trigger) {
    if (anim) anim->SetTrigger(trigger);
    if (rb) rb->AddVelocity(Object().Forward() * kThrustPush);
    if (sound) {
        sound->SetClip(attack);
        sound->Play();
    }
    if (weapon) weapon->SetActive(true);
}

Routine EnemySamuraiSpear::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2-4. Only the first thrust faces the target.
    Face(player);
    Thrust("Attack1");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    if (weapon) weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5-7.
    Thrust("Attack2");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    if (weapon) weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 8-10.
    Thrust("Attack3");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    if (weapon) weapon->SetActive(false);
    co_await Wait(finalAttackDuration);
    // 11.
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemySamuraiSpear::CanBeDamaged() {
    isDamaged = true;
    if (weapon) weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemySamuraiSpear::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemySamuraiSpear::ColliderOnOff() {
    isColliderOnOff = true;
    if (coll) coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    if (coll) coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemySamuraiSpear::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
