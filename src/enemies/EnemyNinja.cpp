#include "enemies/EnemyNinja.h"

#include <cstddef>

#include "combat_objects/ObjectPoolShuriken.h"
#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void EnemyNinja::OnStart() {
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "EnemyNinja",
                                {{"player", player}, {"rirer", rirer}, {"attackSpawner", attackSpawner},
                                 {"blood", blood}, {"ninjaSmoke", ninjaSmoke}, {"teleportLocations[0]", teleportLocations[0]},
                                 {"teleportLocations[1]", teleportLocations[1]},
                                 {"teleportLocations[2]", teleportLocations[2]}, {"Collider", coll}, {"SoundSource", sound},
                                 {"AnimationController", anim}, {"PhysicsBody", rb}, {"NavigationAgent", agent}}))
        return;
    isAttacking = false;
    isPlayerOnSight = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // The agent is left alone: the scene starts it with canMove off, the sight rule switches it on.
}

void EnemyNinja::OnFrame() {
    const float toTarget = glm::distance(Object().Position(), player->Position());

    // Sight rule: once seen, the target is chased however far it goes.
    if (toTarget <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        anim->SetFloat("MoveSpeed", 1.0f);
        SetCanMove(true);
    }

    if (isPlayerOnSight) {
        // Roll-through rule: only once the target has been seen.
        if (glm::distance(Object().Position(), rirer->Position()) <= kRollThroughDistance &&
            PlayerController::isRolling && !isDead && !isColliderOnOff)
            StartRoutine(ColliderOnOff());

        // Sight-line rule: it throws only at the hero or the companion in front of it, and not
        // while it recovers from a hit. Attack itself sets "MoveSpeed".
        // (The flags are tested before the ray is cast, which changes nothing but the cost.)
        if (toTarget <= attackRadius && !isDead && !isDamaged && !isAttacking && !coroAfterDamaged &&
            SightLineMeetsHeroOrCompanion())
            co = StartRoutine(Attack());

        // Hit-stun rule: a stopped Attack leaves isAttacking set until AfterDamaged clears it.
        if (isDamaged) {
            if (!coroAfterDamaged) StartRoutine(AfterDamaged());
            StopRoutine(co);
        }
    }

    // Death rule (there is no weapon to put away).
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
            StartRoutine(DestroyObject());
            isDeadTrigger = true;
        }
    }
}

bool EnemyNinja::SightLineMeetsHeroOrCompanion() const {
    // Solid colliders only: the ray starts inside its own body, which it passes.
    const auto hit = Physics::RayCast(GetScene(), Object().Position() + Vec3(0.0f, kSightLineHeight, 0.0f),
                                      Object().Forward(), attackRadius);
    return hit && (hit->object->tag == "Player" || hit->object->tag == "Vezevad");
}

void EnemyNinja::OnOverlapBegin(SceneObject& other) {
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

void EnemyNinja::TakeHit(float damage, bool firesDamaged, const SoundClip& hitSound) {
    // Blood and the hit sound come even inside the damage window; the one-shot plays on top.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    health -= damage;
    if (firesDamaged) anim->SetTrigger("Damaged");
    StartRoutine(CanBeDamaged());
}

void EnemyNinja::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void EnemyNinja::SetCanMove(bool value) { agent->canMove = value; }

void EnemyNinja::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

Routine EnemyNinja::Attack() {
    Face(*player);
    isAttacking = true;
    anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    int throws = 0;
    co_await Wait(attackCooldown);

    for (;;) {
        Face(*player);
        anim->SetTrigger("Attack");
        co_await Wait(attackDuration);

        // An empty pool (or none in the scene) skips the throw; the waits go on as if it was made.
        if (ObjectPoolShuriken::SharedInstance != nullptr) {
            if (SceneObject* shuriken = ObjectPoolShuriken::SharedInstance->GetPooledObject()) {
                shuriken->SetPosition(attackSpawner->Position());
                shuriken->SetRotation(attackSpawner->Rotation());
                shuriken->SetActive(true);
            }
        }
        co_await Wait(nextAttackDuration);

        ++throws;
        if (throws >= kThrows) break;
        co_await Wait(attackCooldown);
    }
    anim->SetTrigger("Teleport");
    ninjaSmoke->Emit(1);
    sound->PlayOneShot(teleport, 1.0f);
    co_await Wait(kTeleportDelay);

    // A direct jump: the agent walks on from the new place once canMove is back on.
    Object().SetPosition(teleportLocations[static_cast<std::size_t>(Random::Range(0, 3))]->Position());
    co_await Wait(finalAttackDuration);

    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
}

Routine EnemyNinja::CanBeDamaged() {
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine EnemyNinja::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemyNinja::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

Routine EnemyNinja::DestroyObject() {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    Object().SetActive(false);
}

}  // namespace velmora
