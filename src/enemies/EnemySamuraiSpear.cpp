/*
 * Drives an enemy whose strike is a three-thrust combo. OnFrame passes the shared chase rules
 * factories for Attack and AfterDamaged, then runs the death rule on the same `co` handle. Thrust
 * switches the weapon on and Attack switches it off after its waits, so the two must stay paired.
 */
#include "enemies/EnemySamuraiSpear.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemySamuraiSpear::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemySamuraiSpear::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemySamuraiSpear", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemySamuraiSpear::OnFrame() {
    if (!ReferencesPresent()) return;
    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });
    // A combo stopped between Thrust and its switch-off leaves the weapon active, hence the weapon
    // argument here.
    DeathRule(*this, *anim, *agent, co, {.weapon = weapon});
}

void EnemySamuraiSpear::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, weapon); });
}

void EnemySamuraiSpear::SetCanMove(bool value) { agent->canMove = value; }

// The push follows the current facing, so turn the body before calling.
void EnemySamuraiSpear::Thrust(const char* trigger) {
    anim->SetTrigger(trigger);
    rb->AddVelocity(Object().Forward() * kThrustPush);
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
}

Routine EnemySamuraiSpear::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2-4. Only the first thrust faces the target.
    Object().LookAt(player->Position());
    Thrust("Attack1");
    co_await Wait(kStrikeLeadIn);
    // Adds to the lead-in: with attackDuration 0.25 the weapon is live for 0.75 s.
    co_await Wait(attackDuration);
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5-7.
    Thrust("Attack2");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 8-10.
    Thrust("Attack3");
    co_await Wait(kStrikeLeadIn);
    co_await Wait(attackDuration);
    weapon->SetActive(false);
    // The last thrust is followed by its own recovery instead of nextAttackDuration; movement
    // stays off until it ends.
    co_await Wait(finalAttackDuration);
    // 11.
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

}  // namespace velmora
