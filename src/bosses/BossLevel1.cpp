#include "bosses/BossLevel1.h"

#include "combat_objects/ObjectPoolExplosion.h"
#include "enemies/EnemyReferences.h"
#include "enemies/EnemyDamage.h"
#include "enemies/HeroHit.h"
#include "hero/PlayerController.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void BossLevel1::OnStart() {
    sound = Object().Get<SoundSource>();
    coll = Object().Get<Collider>();
    anim = Object().Get<AnimationController>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "BossLevel1",
                                {{"player", player},
                                 {"weapon", weapon},
                                 {"spell2", spell2},
                                 {"blood", blood},
                                 {"healthbar", healthbar},
                                 {"Collider", coll},
                                 {"SoundSource", sound},
                                 {"AnimationController", anim},
                                 {"NavigationAgent", agent}}))
        return;
    health = kStartHealth;
    phase = Phase::Spell;
    isPlayerOnSight = false;
    isAttacking = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    sound->PlayOneShot(bossIntro, 1.0f);
}

void BossLevel1::OnFrame() {
    const float toPlayer = glm::distance(Object().Position(), player->Position());

    // Roll-through rule.
    if (toPlayer <= kRollThroughDistance && PlayerController::isRolling && !isDead && !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    healthbar->SetValue(health);

    // Spell count from health: three tests in this order, so exactly 50 gives 5 and exactly 25
    // gives 6; above 75 the count keeps its value.
    if (health >= 50.0f && health <= 75.0f) numSpell = 4;
    if (health >= 25.0f && health <= 50.0f) numSpell = 5;
    if (health <= 25.0f) numSpell = 6;

    // Sight rule; "MoveSpeed" is left to the walk rule.
    if (toPlayer <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        SetCanMove(true);
    }

    if (isPlayerOnSight) {
        // Walk and attack-start rule. The damage window does not hold a swing back, and no hit
        // stops a boss routine.
        if (phase == Phase::Melee) {
            if (toPlayer >= attackRadius && !isDead && !isAttacking && !isDamaged) anim->SetFloat("MoveSpeed", 1.0f);
            if (toPlayer <= attackRadius && !isDead && !isAttacking) {
                anim->SetFloat("MoveSpeed", 0.0f);
                co = StartRoutine(Attack());
            }
        }
        if (phase == Phase::Spell && !isSpelling && !isDead) StartRoutine(Spell());
    }

    // Boss death rule: it stays where it fell.
    if (isDead) {
        anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            StopAllRoutines();
            Face(*player);
            ++GameControl::levelKillCount;
            // Inverted, not switched off: a collider that roll-through had off comes back on.
            coll->SetEnabled(!coll->IsEnabled());
            SetCanMove(false);
            agent->SetEnabled(false);
            weapon->SetActive(false);
            // A volley cut short would leave its casting effect on for good.
            spell2->SetActive(false);
            isDeadTrigger = true;
        }
    }
}

void BossLevel1::OnOverlapBegin(SceneObject& other) {
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    if (hit->attack == HeroAttack::Elite && !isDamaged) {
        // Every second elite hit that lands makes it flinch; the flinch interrupts nothing.
        ++damagedNum;
        if (damagedNum >= 2) {
            sound->PlayOneShot(bossSound[3], 1.0f);
            anim->SetTrigger("Damaged");
            damagedNum = 0;
        }
    }
    TakeHit(hit->damage, HitSound(enemyhit, *hit));
    DeathCheck();
}

bool BossLevel1::TakeHit(float damage, const SoundClip& hitSound) {
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return false;
    health -= damage;
    FlashHit(Object());
    StartRoutine(CanBeDamaged());
    return true;
}

void BossLevel1::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void BossLevel1::SetCanMove(bool value) { agent->canMove = value; }

void BossLevel1::Face(const SceneObject& target) { Object().LookAt(target.Position()); }

void BossLevel1::PlayVoice() { sound->PlayOneShot(bossSound[Random::Range(0, 3)], 1.0f); }

Routine BossLevel1::Attack() {
    // 1. Wind-up.
    isAttacking = true;
    ++atkNum;
    SetCanMove(false);
    Face(*player);
    co_await Wait(beforeAttackDuration);

    // 2. The swing begins.
    PlayVoice();
    anim->SetTrigger("Attack");
    co_await Wait(attackCooldown);

    // 3. The weapon is live.
    weapon->SetActive(true);
    sound->SetClip(attack);
    sound->Play();
    co_await Wait(attackDuration);

    // 4. Recovery.
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);

    // 5. The second swing hands over to the next volley.
    SetCanMove(true);
    if (atkNum >= 2) phase = Phase::Spell;
    isAttacking = false;
}

Routine BossLevel1::Spell() {
    // 1. Casting begins.
    isSpelling = true;
    SetCanMove(false);
    sound->PlayOneShot(bossMagic, 1.0f);
    anim->SetTrigger("Spell2");
    co_await Wait(spell2Cooldown);

    // 2.
    spell2->SetActive(true);

    // 3. numSpell is read again before every explosion: a hit during the volley may lengthen it.
    for (int i = 0; i < numSpell; ++i) {
        PlayVoice();
        Face(*player);
        anim->SetTrigger("Spell1");
        // No pool, or no free copy: this explosion is skipped and the volley keeps its waits.
        ObjectPoolExplosion* pool = ObjectPoolExplosion::SharedInstance;
        if (SceneObject* explosion = pool ? pool->GetPooledObject() : nullptr) {
            explosion->SetPosition(player->Position());
            explosion->SetActive(true);
        }
        co_await Wait(spell1Cooldown);
    }

    // 4.
    spell2->SetActive(false);
    phase = Phase::Melee;
    SetCanMove(true);
    atkNum = 0;
    isSpelling = false;
}

Routine BossLevel1::CanBeDamaged() {
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine BossLevel1::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

}  // namespace velmora
