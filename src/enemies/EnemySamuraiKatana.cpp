#include "enemies/EnemySamuraiKatana.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemySamuraiKatana::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemySamuraiKatana::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemySamuraiKatana", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemySamuraiKatana::OnFrame() {
    if (!ReferencesPresent()) return;
    // 1. Roll-through rule.
    RollThroughRule(*this);

    // 2. Sight rule: once seen, the target is chased wherever it goes.
    const float toTarget = DistanceBetween(Object(), *player);
    if (toTarget <= aggroDist && !isPlayerOnSight && !isDead) {
        // It closes in at half pace for its opening dash attack.
        isPlayerOnSight = true;
        isDashing = true;
        anim->SetFloat("MoveSpeed", kDashMoveSpeed);
        SetCanMove(true);
    }

    // 3. Only once the target has been seen.
    if (isPlayerOnSight) {
        // 3.1 Attack-start rule: the combo once the dash attack is over, the dash attack before.
        if (!isDashing) AttackStartRule(*this, *anim, co, toTarget, [this] { return Attack(); });
        if (isDashing) AttackStartRule(*this, *anim, co, toTarget, [this] { return DashAttack(); });
        // 3.2 Hit-stun rule.
        HitStunRule(*this, co, [this] { return AfterDamaged(*this, *anim, *agent); });
    }

    // 4. Death rule.
    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void EnemySamuraiKatana::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, weapon); });
}

void EnemySamuraiKatana::SetCanMove(bool value) { agent->canMove = value; }

void EnemySamuraiKatana::Cut(const char* trigger) {
    anim->SetTrigger(trigger);
    rb->AddVelocity(Object().Forward() * kCutPush);
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
}

Routine EnemySamuraiKatana::DashAttack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    Object().LookAt(player->Position());
    anim->SetTrigger("DashAttack");
    rb->AddVelocity(Object().Forward() * kCutPush);
    sound->SetClip(attack);
    sound->Play();
    co_await Wait(kDashLeadIn);
    // 2-3.
    weapon->SetActive(true);
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    // 4. A hit stops this routine before here: it dashes again at its next strike.
    weapon->SetActive(false);
    agent->maxSpeed = kSpeedAfterDash;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isDashing = false;
    isAttacking = false;
}

Routine EnemySamuraiKatana::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2-4.
    Object().LookAt(player->Position());
    Cut("Attack1");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5-7.
    Cut("Attack2");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    weapon->SetActive(false);
    co_await Wait(finalAttackDuration);
    // 8.
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

}  // namespace velmora
