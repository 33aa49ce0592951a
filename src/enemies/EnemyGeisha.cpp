/*
 * Runs an enemy whose strike drives its own body forward. Each frame applies the push, then the
 * chase rules, then the death rule. Attack turns the push and the weapon on; its own end, a hit
 * that takes health or death turns them off again, all through the shared `isDancing` and
 * `weapon`.
 */
#include "enemies/EnemyGeisha.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyGeisha::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyGeisha::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemyGeisha", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemyGeisha::OnFrame() {
    if (!ReferencesPresent()) return;
    // The dance push comes first, before every rule.
    if (isDancing) rb->AddVelocity(kDanceAcceleration * Object().Forward() * GameTime::frameDuration);

    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });

    // Death rule; the dance ends with the strike.
    if (DeathIsDue(*this, *anim)) {
        StopRoutine(co);
        // Stopping Attack skips its closing reset, and the push test ignores `isDead`, so without
        // this line the push would go on after death.
        isDancing = false;
        Object().LookAt(player->Position());
        Die(*this, *agent, {.weapon = weapon});
    }
}

void EnemyGeisha::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return CanBeDamaged(); });
}

void EnemyGeisha::SetCanMove(bool value) { agent->canMove = value; }

// With attackCooldown 1, attackDuration 2 and finalAttackDuration 0.5, the weapon is live from 1 s
// to 3.5 s and the chase resumes at 4 s.
Routine EnemyGeisha::Attack() {
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);

    // The target may have moved during the cooldown; the push follows this new forward.
    Object().LookAt(player->Position());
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

}  // namespace velmora
