#include "enemies/SkeletonArcher.h"

#include "combat_objects/ObjectPoolArrow.h"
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

void SkeletonArcher::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "SkeletonArcher",
                                {{"player", player}, {"rirer", rirer}, {"arrow", arrow}, {"blood", blood},
                                 {"Collider", coll}, {"SoundSource", sound}, {"AnimationController", anim},
                                 {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;

    isAttacking = false;
    isPlayerOnSight = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
}

void SkeletonArcher::SetCanMove(bool value) {
    if (agent) agent->canMove = value;
}

void SkeletonArcher::FaceTarget() {
    if (player) Object().LookAt(player->Position());
}

void SkeletonArcher::OnFrame() {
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
        // Attack-start rule; the shot itself stops the walk animation.
        if (player && DistanceBetween(Object(), *player) <= attackRadius && !isDead && !isAttacking && !isDamaged)
            co = StartRoutine(Attack());
        // Hit-stun rule: a stopped shot leaves isAttacking set until the recovery clears it.
        if (isDamaged) {
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
            StopRoutine(co);
        }
    }

    // Death rule.
    if (isDead) {
        if (anim) anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            FaceTarget();
            if (arrow) arrow->SetActive(false);
            GameControl::levelKillCount += 1;
            // Inverted, not switched off: a collider that roll-through had off comes back on.
            if (coll) coll->SetEnabled(!coll->IsEnabled());
            StopAllRoutines();
            if (agent) {
                agent->canMove = false;
                agent->SetEnabled(false);
            }
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

void SkeletonArcher::OnOverlapBegin(SceneObject& other) {
    if (other.tag == "PlayerBasicAttack") {
        Hit(GameControl::playerAttackDamage, Random::Range(0, 2), true);
    } else if (other.tag == "PlayerEliteAttack") {
        Hit(2.0f * GameControl::playerAttackDamage, Random::Range(0, 2), true);
    } else if (other.tag == "PlayerMagic") {
        Hit(1.5f * GameControl::playerAttackDamage, 2, false);
    }
}

void SkeletonArcher::Hit(float damage, int clip, bool flinch) {
    // Blood and the hit sound come even inside the damage window.
    if (blood) blood->Emit(kBloodParticles);
    if (sound) sound->PlayOneShot(enemyhit[clip], 1.0f);
    if (!isDamaged) {
        health -= damage;
        if (flinch && anim) anim->SetTrigger("Damaged");
        StartRoutine(CanBeDamaged());
    }
    // Death check, whether or not health was taken.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

Routine SkeletonArcher::Attack() {
    // 1. Stop, facing the target.
    FaceTarget();
    isAttacking = true;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2. Draw, with the arrow in hand.
    if (arrow) arrow->SetActive(true);
    FaceTarget();
    if (anim) anim->SetTrigger("Attack");
    co_await Wait(attackDuration);
    // 3. Let go: the strike lands where the target stands now. No free copy: no strike.
    if (arrow) arrow->SetActive(false);
    if (ObjectPoolArrow* pool = ObjectPoolArrow::SharedInstance; pool && player) {
        if (SceneObject* shot = pool->GetPooledObject()) {
            shot->SetPosition(player->Position());
            shot->SetActive(true);
        }
    }
    co_await Wait(nextAttackDuration);
    // 4. Back to the chase.
    isAttacking = false;
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
}

Routine SkeletonArcher::CanBeDamaged() {
    // The archer has no weapon to put away.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine SkeletonArcher::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    if (arrow) arrow->SetActive(false);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine SkeletonArcher::ColliderOnOff() {
    isColliderOnOff = true;
    if (coll) coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    if (coll) coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine SkeletonArcher::DestroyObject() {
    co_await Wait(kRemovalDelay);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
