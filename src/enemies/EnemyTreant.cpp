#include "enemies/EnemyTreant.h"

#include "combat_objects/ObjectPoolVine.h"
#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void EnemyTreant::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "EnemyTreant",
                                {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood},
                                 {"treantShockwave", treantShockwave}, {"Collider", coll}, {"SoundSource", sound},
                                 {"AnimationController", anim}, {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule switches it on.
}

void EnemyTreant::OnFrame() {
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

void EnemyTreant::OnOverlapBegin(SceneObject& other) {
    const float damage = GameControl::playerAttackDamage;
    // Sword hits show "Damaged" only while it is not attacking; they take health either way.
    if (other.tag == "PlayerBasicAttack")
        TakeHit(damage, !isAttacking, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerEliteAttack")
        TakeHit(2.0f * damage, !isAttacking, enemyhit[Random::Range(0, 2)]);
    else if (other.tag == "PlayerMagic")
        TakeHit(1.5f * damage, false, enemyhit[2]);
    else
        return;
    DeathCheck();
}

void EnemyTreant::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemyTreant::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemyTreant::SetCanMove(bool value) { agent->canMove = value; }

void EnemyTreant::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

Routine EnemyTreant::RangeAttack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(rangeAttackCooldown);

    Face(*player);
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

    Face(*player);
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

Routine EnemyTreant::CanBeDamaged() {
    // The weapon is left as it is: a hit does not interrupt the blow.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemyTreant::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemyTreant::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
