#include "bosses/BossLevel2.h"

#include <string>

#include "enemies/EnemyReferences.h"
#include "enemies/EnemyDamage.h"
#include "enemies/HeroHit.h"
#include "hero/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void BossLevel2::OnStart() {
    dashNum = kStartDashNum;
    health = kStartHealth;
    phase = Phase::Combo;
    coll = Object().Get<Collider>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!EnemyReferencesPresent(*this, "BossLevel2",
                                {{"player", player},
                                 {"sound", sound},
                                 {"blood", blood},
                                 {"healthbar", healthbar},
                                 {"weapon", weapon},
                                 {"spinAttack", spinAttack},
                                 {"cleaveAttack", cleaveAttack},
                                 {"dashAttackFX", dashAttackFX},
                                 {"spinAttackFX", spinAttackFX},
                                 {"Collider", coll},
                                 {"AnimationController", anim},
                                 {"PhysicsBody", rb},
                                 {"NavigationAgent", agent}}))
        return;
    for (ParticleEffect* fx : cleaveAttackFX)
        if (!fx) {
            Log::Error(Object().Path() +
                       ": BossLevel2 is missing an entry of cleaveAttackFX; the boss stands still "
                       "until the scene provides all four");
            SetEnabled(false);
            return;
        }
    isPlayerOnSight = false;
    isAttacking = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    // No intro sound for this boss.
}

int BossLevel2::DashCountFor(float h, int current) {
    // Three tests in this order: exactly 75 ends in the second band. Between 25 and 50 (both
    // excluded) and above 100 no band applies and the count stays as it was.
    int n = current;
    if (h >= 75.0f && h <= 100.0f) n = 3;
    if (h >= 50.0f && h <= 75.0f) n = 4;
    if (h <= 25.0f) n = 5;
    return n;
}

void BossLevel2::OnFrame() {
    // 1. Dash count from health.
    dashNum = DashCountFor(health, dashNum);

    // 2. Roll-through rule, health bar, sight rule.
    const float toHero = glm::distance(Object().Position(), player->Position());
    if (toHero <= kRollThroughDistance && PlayerController::isRolling && !isDead && !isColliderOnOff)
        StartRoutine(ColliderOnOff());
    healthbar->SetValue(health);
    if (toHero <= aggroDist && !isPlayerOnSight && !isDead) {
        // "MoveSpeed" is left to the walk rule.
        isPlayerOnSight = true;
        SetCanMove(true);
    }

    // 3. The phase's routine. No hit-stun: hits never stop a routine, and the damage window
    // holds back the walk but not the attack.
    if (isPlayerOnSight) {
        if (phase == Phase::Combo) {
            if (toHero >= attackRadius && !isDead && !isAttacking && !isDamaged) anim->SetFloat("MoveSpeed", 1.0f);
            if (toHero <= attackRadius && !isDead && !isAttacking) {
                anim->SetFloat("MoveSpeed", 0.0f);
                co = StartRoutine(Attack());
            }
        } else if (phase == Phase::Dash) {
            if (!isDashing) StartRoutine(Dash());
        } else if (phase == Phase::Spin) {
            if (!isSpinning) StartRoutine(Spin());
        }
    }

    // 4. Boss death rule: the boss stays where it fell, never deactivated or removed.
    if (isDead) {
        anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            isAttacking = false;
            StopAllRoutines();
            FaceHeroHorizontally();
            ++GameControl::levelKillCount;
            // Inverted, not switched off: a collider the roll-through had off comes back on.
            coll->SetEnabled(!coll->IsEnabled());
            SetCanMove(false);
            agent->SetEnabled(false);
            weapon->SetActive(false);
            // The stopped spin or cleave would otherwise leave its volume hurting the hero.
            spinAttack->SetActive(false);
            cleaveAttack->SetActive(false);
            isDeadTrigger = true;
        }
    }
}

void BossLevel2::OnOverlapBegin(SceneObject& other) {
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    TakeHit(hit->damage, hit->attack == HeroAttack::Elite, HitSound(enemyhit, *hit));
    DeathCheck();
}

void BossLevel2::TakeHit(float damage, bool elite, const SoundClip& hitSound) {
    // The hit effects come with every touch; only the damage and the elite count wait for the
    // damage window to end.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound, 1.0f);
    if (isDamaged) return;
    if (elite && ++damagedNum >= 2) {
        // The flinch interrupts nothing: a running combo, dash or spin goes on.
        sound->PlayOneShot(bossSound[Random::Range(2, 4)], 1.0f);
        anim->SetTrigger("Damaged");
        damagedNum = 0;
    }
    health -= damage;
    FlashHit(Object());
    StartRoutine(CanBeDamaged());
}

void BossLevel2::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void BossLevel2::SetCanMove(bool value) { agent->canMove = value; }

void BossLevel2::FaceHeroHorizontally() {
    const Vec3 here = Object().Position();
    const Vec3 at{player->Position().x, here.y, player->Position().z};
    // Standing on the hero's spot leaves the facing as it is.
    if (glm::distance(here, at) > 1e-4f) Object().LookAt(at);
}

void BossLevel2::PlayVoice() { sound->PlayOneShot(bossSound[Random::Range(0, 2)], 1.0f); }

void BossLevel2::Lunge(float speed) { rb->AddVelocity(Object().Forward() * speed); }

Routine BossLevel2::Attack() {
    // 1. Wind-up.
    isAttacking = true;
    ++atkNum;
    SetCanMove(false);
    FaceHeroHorizontally();
    co_await Wait(beforeAttackDuration);

    // 2. First hit.
    PlayVoice();
    anim->SetTrigger("Attack1");
    Lunge(kLunge);
    weapon->SetActive(true);
    sound->SetClip(attack[0]);
    sound->Play();
    co_await Wait(attackDuration1);

    // 3.
    weapon->SetActive(false);
    co_await Wait(kBetweenHits);

    // 4. Second hit.
    anim->SetTrigger("Attack2");
    sound->SetClip(attack[1]);
    sound->Play();
    Lunge(kLunge);
    weapon->SetActive(true);
    co_await Wait(attackDuration2);

    // 5.
    weapon->SetActive(false);
    co_await Wait(kBetweenHits);

    // 6.
    FaceHeroHorizontally();
    co_await Wait(kBeforeThirdHit);

    // 7. Third hit.
    PlayVoice();
    anim->SetTrigger("Attack3");
    sound->SetClip(attack[2]);
    sound->Play();
    Lunge(kFinalLunge);
    weapon->SetActive(true);
    co_await Wait(attackDuration3);

    // 8. Recovery.
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);

    // 9.
    SetCanMove(true);
    if (atkNum >= 2) phase = Phase::Dash;
    isAttacking = false;
}

Routine BossLevel2::Dash() {
    // 1.
    isDashing = true;
    SetCanMove(false);
    // 2. dashNum is read again before each dash: health lost meanwhile may lengthen the series.
    for (int i = 0; i < dashNum; ++i) {
        co_await Wait(dashAttackCooldown);

        PlayVoice();
        FaceHeroHorizontally();
        anim->SetTrigger("SkillDash");
        dashAttackFX->Play();
        sound->PlayOneShot(attack[3], 1.0f);
        // The push grows with the distance to cover.
        const float toHero = glm::distance(Object().Position(), player->Position());
        rb->AddVelocity(Object().Forward() * toHero * kDashPushPerUnit);
        co_await Wait(dashDuration);

        weapon->SetActive(true);
        sound->PlayOneShot(attack[4], 1.0f);
        co_await Wait(kDashImpact);

        weapon->SetActive(false);
    }
    // 3.
    phase = Phase::Spin;
    SetCanMove(true);
    isDashing = false;
}

Routine BossLevel2::Spin() {
    // 1. Wind-up.
    isSpinning = true;
    SetCanMove(false);
    co_await Wait(spinAttackCooldown);

    // 2.
    PlayVoice();
    anim->SetTrigger("SkillSpin");
    co_await Wait(kSpinLeadIn);

    // 3. The boss follows the hero while it spins.
    sound->PlayOneShot(attack[5], 1.0f);
    SetCanMove(true);
    spinAttackFX->Play();
    spinAttack->SetActive(true);
    co_await Wait(spinDuration);

    // 4. Stunned.
    spinAttack->SetActive(false);
    SetCanMove(false);
    anim->SetBool("IsStunned", true);
    co_await Wait(stunnedDuration);

    // 5.
    anim->SetBool("IsStunned", false);
    FaceHeroHorizontally();
    anim->SetTrigger("SkillCleave");
    PlayVoice();
    co_await Wait(kCleaveLeadIn);

    // 6. Cleave.
    sound->PlayOneShot(attack[6], 1.0f);
    cleaveAttack->SetActive(true);
    for (ParticleEffect* fx : cleaveAttackFX) fx->Play();
    co_await Wait(cleaveDuration);

    // 7.
    cleaveAttack->SetActive(false);
    phase = Phase::Combo;
    SetCanMove(true);
    atkNum = 0;
    isSpinning = false;
}

Routine BossLevel2::CanBeDamaged() {
    // Unlike the template's window, it leaves the weapon alone.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

Routine BossLevel2::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

}  // namespace velmora
