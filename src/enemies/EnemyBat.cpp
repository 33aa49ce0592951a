#include "enemies/EnemyBat.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void EnemyBat::OnStart() {
    FindOwnParts(*this, anim, agent);
    // Its collider sits on the body child.
    coll = body ? body->Get<Collider>() : nullptr;
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyBat::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemyBat",
                                  {{"player", player},
                                   {"rirer", rirer},
                                   {"weapon", weapon},
                                   {"blood", blood},
                                   {"body", body},
                                   {"Collider on body", coll},
                                   {"SoundSource", sound},
                                   {"AnimationController", anim},
                                   {"PhysicsBody", rb},
                                   {"NavigationAgent", agent}});
}

void EnemyBat::OnFrame() {
    if (!ReferencesPresent()) return;
    // 1. Roll-through rule.
    RollThroughRule(*this);

    // 2. Sight rule.
    const float toTarget = DistanceBetween(Object(), *player);
    SightRule(*this, *anim, *agent, toTarget);

    // 3. Only once the target has been seen, and not while stunned.
    if (isPlayerOnSight && !isStunned) {
        AttackStartRule(*this, *anim, co, toTarget, [this] { return Attack(); });
        HitStunRule(*this, co, [this] { return AfterDamaged(); });
    }

    // 4. Death rule.
    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void EnemyBat::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    // A dead bat takes no notice of anything.
    if (isDead) return;
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    if (hit->IsSword())
        SwordHit(*hit);
    else
        MagicHit(*hit);
    DeathCheck(*this, *agent);
}

void EnemyBat::SwordHit(const HeroHit& hit) {
    // The weapon is left as it is by every damage window: a strike stopped after it went live
    // leaves it live.
    if (isStunned) {
        // Both sword tags take the same, 1 x the hero's damage.
        const HeroHit stunnedHit{.attack = hit.attack, .damage = GameControl::playerAttackDamage};
        if (TakeHit(*this, *anim, stunnedHit, true)) StartRoutine(DamageWindow(isDamaged, nullptr));
        return;
    }
    // A dodge: no health, blood or sound, but the damage window opens.
    if (!isDamaged) {
        FaceLevel(*player);
        anim->SetTrigger("Dodge");
        StartRoutine(DamageWindow(isDamaged, nullptr));
    }
}

void EnemyBat::MagicHit(const HeroHit& hit) {
    if (!TakeHit(*this, *anim, hit, false)) return;
    StartRoutine(DamageWindow(isDamaged, nullptr));
    // A stun that runs is not prolonged.
    if (!isStunned) StartRoutine(Stun());
}

void EnemyBat::SetCanMove(bool value) { agent->canMove = value; }

void EnemyBat::FaceLevel(const SceneObject& target) {
    Vec3 point = target.Position();
    point.y = Object().Position().y;
    Object().LookAt(point);
}

Routine EnemyBat::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2. A level turn; the weapon goes live before the sound starts.
    FaceLevel(*player);
    anim->SetTrigger("Attack");
    weapon->SetActive(true);
    sound->SetClip(attack);
    sound->Play();
    co_await Wait(kStrikeLeadIn);
    // 3.
    co_await Wait(attackDuration);
    // 4.
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5.
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

Routine EnemyBat::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kBatRecovery);
    isAttacking = false;
    if (!isDead) SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

Routine EnemyBat::Stun() {
    // 1.
    isStunned = true;
    StopRoutine(co);
    weapon->SetActive(false);
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    anim->SetBool("IsStunned", true);
    co_await Wait(stunDuration);
    // 2.
    anim->SetBool("IsStunned", false);
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isStunned = false;
}

}  // namespace velmora
