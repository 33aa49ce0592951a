#include "enemies/EnemyWolf.h"

#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void EnemyWolf::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "EnemyWolf",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule switches it on.
}

void EnemyWolf::OnFrame() {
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

void EnemyWolf::OnOverlapBegin(SceneObject& other) {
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

void EnemyWolf::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemyWolf::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemyWolf::SetCanMove(bool value) { agent->canMove = value; }

void EnemyWolf::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

Routine EnemyWolf::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Face(*player);
    anim->SetTrigger("Attack");
    rb->SetVelocity(rb->Velocity() - kHopBack * Object().Forward());  // a hop away from the target
    co_await Wait(kHopToLunge);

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

Routine EnemyWolf::CanBeDamaged() {
    isDamaged = true;
    weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemyWolf::AfterDamaged() {
    // The wolf keeps moving while it recovers.
    coroAfterDamaged = true;
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemyWolf::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemyWolf::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
