#include "enemies/EnemyGeisha.h"

#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void EnemyGeisha::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "EnemyGeisha",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule switches it on.
}

void EnemyGeisha::OnFrame() {
    // The dance push comes first, before every rule.
    if (isDancing) rb->AddVelocity(kDanceAcceleration * Object().Forward() * GameTime::frameDuration);

    const float toTarget = glm::distance(Object().Position(), player->Position());

    // Roll-through rule.
    if (glm::distance(Object().Position(), rirer->Position()) <= kRollThroughDistance &&
        PlayerController::isRolling && !isDead && !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    // Sight rule: once seen, the target is chased however far it goes.
    if (toTarget <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        anim->SetFloat("MoveSpeed", 1.0f);
        SetCanMove(true);
    }

    if (isPlayerOnSight) {
        // Attack-start rule.
        if (toTarget <= attackRadius && !isDead && !isAttacking && !isDamaged) {
            anim->SetFloat("MoveSpeed", 0.0f);
            co = StartRoutine(Attack());
        }
        // Hit-stun rule: a stopped Attack leaves isAttacking set until AfterDamaged clears it.
        if (isDamaged) {
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
            StopRoutine(co);
        }
    }

    // Death rule.
    if (isDead) {
        anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            isDancing = false;
            Face(*player);
            ++GameControl::levelKillCount;
            coll->SetEnabled(false);
            StopAllRoutines();
            SetCanMove(false);
            agent->SetEnabled(false);
            weapon->SetActive(false);
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

void EnemyGeisha::OnOverlapBegin(SceneObject& other) {
    const float damage = GameControl::playerAttackDamage;
    if (other.tag == "PlayerBasicAttack")
        TakeHit(damage, true, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerEliteAttack")
        TakeHit(2.0f * damage, true, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerMagic")
        TakeHit(1.5f * damage, false, enemyhit[2]);
    else
        return;
    DeathCheck();
}

void EnemyGeisha::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemyGeisha::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemyGeisha::SetCanMove(bool value) { agent->canMove = value; }

void EnemyGeisha::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

Routine EnemyGeisha::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Face(*player);
    anim->SetTrigger("Attack");
    isDancing = true;
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
    co_await Wait(kStrikeLeadIn);

    co_await Wait(attackDuration);

    weapon->SetActive(false);
    co_await Wait(finalAttackDuration);

    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
    isDancing = false;
}

Routine EnemyGeisha::CanBeDamaged() {
    // A hit stops the dance push at once.
    isDamaged = true;
    weapon->SetActive(false);
    isDancing = false;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemyGeisha::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemyGeisha::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemyGeisha::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
