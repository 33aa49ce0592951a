#include "enemies/BasicEliteEnemy.h"

#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void BasicEliteEnemy::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "BasicEliteEnemy",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule switches it on.
}

void BasicEliteEnemy::OnFrame() {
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

    // Attack-start rule without the damage-window test: the damage window does not hold the
    // elite back, and it has no hit-stun rule.
    if (isPlayerOnSight && toTarget <= attackRadius && !isDead && !isAttacking) {
        anim->SetFloat("MoveSpeed", 0.0f);
        co = StartRoutine(Attack());
    }

    // Death rule.
    if (isDead) {
        anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            Face(*player);
            ++GameControl::levelKillCount;
            // Inverted, not switched off: a collider that roll-through had switched off comes back
            // on and stays on, since the routines stop next.
            coll->SetEnabled(!coll->IsEnabled());
            StopAllRoutines();
            SetCanMove(false);
            agent->SetEnabled(false);
            weapon->SetActive(false);
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

void BasicEliteEnemy::OnOverlapBegin(SceneObject& other) {
    const float damage = GameControl::playerAttackDamage;
    if (other.tag == "PlayerBasicAttack")
        TakeSwordHit(damage);
    else if (other.tag == "PlayerEliteAttack")
        TakeSwordHit(2.0f * damage);
    else if (other.tag == "PlayerMagic")
        TakeMagicHit(1.5f * damage);
    else
        return;
    DeathCheck();
}

void BasicEliteEnemy::TakeSwordHit(float damage) {
    // Blood always; the hit sound only outside the damage window; never "Damaged".
    blood->Emit(kBloodParticles);
    if (isDamaged) return;
    sound->PlayOneShot(enemyhit[Random::Range(0, 2)], 1.0f);
    health -= damage;
    StartRoutine(CanBeDamaged());
}

void BasicEliteEnemy::TakeMagicHit(float damage) {
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(enemyhit[2], 1.0f);
    if (isDamaged) return;
    health -= damage;
    StartRoutine(CanBeDamaged());
}

void BasicEliteEnemy::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void BasicEliteEnemy::SetCanMove(bool value) { agent->canMove = value; }

void BasicEliteEnemy::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

Routine BasicEliteEnemy::Attack() {
    isAttacking = true;
    SetCanMove(false);
    Face(*player);
    co_await Wait(beforeAttackDuration);

    anim->SetTrigger("Attack");
    co_await Wait(attackCooldown);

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

Routine BasicEliteEnemy::CanBeDamaged() {
    // The weapon stays live through the hit.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine BasicEliteEnemy::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine BasicEliteEnemy::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
