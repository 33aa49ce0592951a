#include "enemies/EnemyBat.h"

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

void EnemyBat::OnStart() {
    // Its collider sits on the body child.
    coll = body ? body->Get<Collider>() : nullptr;
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    // A badly wired scene stands the enemy still, with an error naming what is missing.
    if (!EnemyReferencesPresent(*this, "EnemyBat",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}, {"body", body},
                                 {"Collider on body", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule turns it on.
}

void EnemyBat::OnFrame() {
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

    // 3. Only once the target has been seen, and not while stunned.
    if (isPlayerOnSight && !isStunned) {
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

void EnemyBat::OnOverlapBegin(SceneObject& other) {
    // A dead bat takes no notice of anything.
    if (isDead) return;
    if (other.tag == "PlayerBasicAttack" || other.tag == "PlayerEliteAttack")
        SwordHit();
    else if (other.tag == "PlayerMagic")
        MagicHit();
    else
        return;
    DeathCheck();
}

void EnemyBat::SwordHit() {
    // Both sword tags take the same, 1 x the hero's damage.
    if (isStunned) {
        if (blood) blood->Emit(kBloodParticles);
        if (sound) sound->PlayOneShot(enemyhit[Random::Range(0, 2)], 1.0f);
        if (!isDamaged) {
            health -= GameControl::playerAttackDamage;
            if (anim) anim->SetTrigger("Damaged");
            StartRoutine(CanBeDamaged());
        }
        return;
    }
    // A dodge: no health, blood or sound, but the damage window opens.
    if (!isDamaged) {
        FaceLevel(player);
        if (anim) anim->SetTrigger("Dodge");
        StartRoutine(CanBeDamaged());
    }
}

void EnemyBat::MagicHit() {
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(enemyhit[2], 1.0f);
    if (isDamaged) return;
    health -= 1.5f * GameControl::playerAttackDamage;
    StartRoutine(CanBeDamaged());
    // A stun that runs is not prolonged.
    if (!isStunned) StartRoutine(Stun());
}

void EnemyBat::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemyBat::SetCanMove(bool value) {
    if (agent) agent->canMove = value;
}

void EnemyBat::Face(const SceneObject* target) {
    if (target) Object().LookAt(target->Position());
}

void EnemyBat::FaceLevel(const SceneObject* target) {
    if (!target) return;
    Vec3 point = target->Position();
    point.y = Object().Position().y;
    Object().LookAt(point);
}

Routine EnemyBat::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2. A level turn; the weapon goes live before the sound starts.
    FaceLevel(player);
    if (anim) anim->SetTrigger("Attack");
    if (weapon) weapon->SetActive(true);
    if (sound) {
        sound->SetClip(attack);
        sound->Play();
    }
    co_await Wait(kStrikeLeadIn);
    // 3.
    co_await Wait(attackDuration);
    // 4.
    if (weapon) weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5.
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemyBat::CanBeDamaged() {
    // The weapon is left as it is: a strike stopped after it went live leaves it live.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemyBat::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kBatRecovery);
    isAttacking = false;
    if (!isDead) SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemyBat::Stun() {
    // 1.
    isStunned = true;
    StopRoutine(co);
    if (weapon) weapon->SetActive(false);
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    if (anim) anim->SetBool("IsStunned", true);
    co_await Wait(stunDuration);
    // 2.
    if (anim) anim->SetBool("IsStunned", false);
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    isStunned = false;
}

Routine EnemyBat::ColliderOnOff() {
    isColliderOnOff = true;
    if (coll) coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    if (coll) coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemyBat::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
