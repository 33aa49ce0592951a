/*
 * Runs the elite's frame rules, its hit intake and its timed strike. Each callback first checks
 * the references, and OnFrame then applies roll-through, sight, strike start and death in that
 * order. The strike is a routine that waits between its steps; isAttacking tells OnFrame that it
 * is still under way.
 */
#include "enemies/BasicEliteEnemy.h"

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void BasicEliteEnemy::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool BasicEliteEnemy::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "BasicEliteEnemy", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void BasicEliteEnemy::OnFrame() {
    if (!ReferencesPresent()) return;
    const float toTarget = DistanceBetween(Object(), *player);
    RollThroughRule(*this);
    SightRule(*this, *anim, *agent, toTarget);

    // Attack-start rule without the damage-window test: the damage window does not hold the
    // elite back, and it has no hit-stun rule.
    if (isPlayerOnSight && toTarget <= attackRadius && !isDead && !isAttacking) {
        anim->SetFloat("MoveSpeed", 0.0f);
        // isAttacking, set inside Attack, keeps later frames from starting a second strike; the
        // handle is kept for DeathRule below.
        co = StartRoutine(Attack());
    }

    DeathRule(*this, *anim, *agent, co, {.invertsCollider = true, .weapon = weapon});
}

void BasicEliteEnemy::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    // The weapon stays live through a hit.
    if (hit->IsSword())
        TakeSwordHit(*hit);
    else if (TakeHit(*this, *anim, *hit, false))
        StartRoutine(DamageWindow(isDamaged, nullptr));
    // Runs after every recognised hero hit, even one that took no health inside the damage window.
    DeathCheck(*this, *agent);
}

void BasicEliteEnemy::TakeSwordHit(const HeroHit& hit) {
    // Blood always; the hit sound only outside the damage window; never "Damaged".
    blood->Emit(kBloodParticles);
    if (isDamaged) return;
    sound->PlayOneShot(HitSound(enemyhit, hit), 1.0f);
    TakeHealth(*this, hit.damage);
    StartRoutine(DamageWindow(isDamaged, nullptr));
}

void BasicEliteEnemy::SetCanMove(bool value) { agent->canMove = value; }

Routine BasicEliteEnemy::Attack() {
    isAttacking = true;
    SetCanMove(false);
    // The aim is taken once, before both waits: with beforeAttackDuration 0.5 and attackCooldown
    // 0.25 the weapon goes live 0.75 s later, and this routine does not turn again if the target
    // moves meanwhile.
    Object().LookAt(player->Position());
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
    // Cleared last, so the recovery wait also holds back the next strike.
    isAttacking = false;
}

}  // namespace velmora
