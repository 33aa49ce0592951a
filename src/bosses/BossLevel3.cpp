/*
 * Runs a boss fight as a state machine whose long actions are timed routines. The per-frame step
 * measures the distance to the hero, reads `phase` and starts the matching routine, and a flag per
 * routine keeps it from starting twice. The routines move `phase` on themselves: Jump to Spider to
 * Melee, then back to Jump after two bites. Hits arrive separately through overlaps, lower
 * `health` and set `isDead`; the next per-frame step then shuts the fight down. Start-up must pass
 * the reference check first, because later code uses those pointers untested.
 */
#include "bosses/BossLevel3.h"

#include <string>

#include "combat_objects/ObjectPool.h"
#include "companion/VezevadStatus.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/EnemyDamage.h"
#include "enemies/HeroHit.h"
#include "hero/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

namespace {

void Missing(std::string& list, const std::string& name) { list += (list.empty() ? "" : ", ") + name; }

void MissingEntries(std::string& list, const char* field, const std::vector<SceneObject*>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i]) Missing(list, std::string(field) + "[" + std::to_string(i) + "]");
}

}  // namespace

// Gathers the gaps before logging, so one error names them together. OnStart has to look up the
// four components first, since their pointers are tested here too.
bool BossLevel3::ReferencesPresent() {
    std::string missing;
    const std::pair<const char*, const void*> single[] = {{"player", player},
                                                          {"vezevad", vezevad},
                                                          {"weapon", weapon},
                                                          {"web", web},
                                                          {"projectileSpawner", projectileSpawner},
                                                          {"blood", blood},
                                                          {"healthbar", healthbar},
                                                          {"sound", sound},
                                                          {"Collider", coll},
                                                          {"AnimationController", anim},
                                                          {"PhysicsBody", rb},
                                                          {"NavigationAgent", agent}};
    for (const auto& [name, value] : single)
        if (!value) Missing(missing, name);
    if (player && !player->Get<PlayerController>()) Missing(missing, "PlayerController on player");
    if (vezevad && !vezevad->Get<VezevadStatus>()) Missing(missing, "VezevadStatus on vezevad");
    MissingEntries(missing, "spiderJumpLocations", spiderJumpLocations);
    MissingEntries(missing, "spiderLocations", spiderLocations);
    MissingEntries(missing, "spiderlings", spiderlings);
    for (std::size_t i = 0; i < spiderlings.size(); ++i)
        if (spiderlings[i] && !spiderlings[i]->Get<EnemySpiderling>())
            Missing(missing, "EnemySpiderling on spiderlings[" + std::to_string(i) + "]");
    if (spiderJumpLocations.empty()) Missing(missing, "spiderJumpLocations (empty)");
    // PhaseTwo pairs the two lists by index: three spiderlings need at least three locations, and
    // spare locations are simply not used.
    if (spiderLocations.size() < spiderlings.size()) Missing(missing, "a spiderLocations entry per spiderling");
    if (missing.empty()) return true;
    Log::Error(Object().Path() + ": BossLevel3 is missing " + missing +
               "; the boss stands still until the scene provides them");
    SetEnabled(false);
    return false;
}

// Overwrites whatever the scene stored for health, phase and the two counts, so the fight opens
// with the jump phase at 125 health.
void BossLevel3::OnStart() {
    projectileNum = kStartProjectileNum;
    dashNum = kStartDashNum;
    health = kStartHealth;
    phase = Phase::Jump;
    coll = Object().Get<Collider>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    agent = Object().Get<NavigationAgent>();
    if (!ReferencesPresent()) return;
    isPlayerOnSight = false;
    isAttacking = false;
    anim->SetFloat("MoveSpeed", 0.0f);
    sound->PlayOneShot(bossIntro);
}

void BossLevel3::OnFrame() {
    const float toHero = glm::distance(Object().Position(), player->Position());

    // Roll-through rule.
    if (toHero <= kRollThroughDistance && PlayerController::isRolling && !isDead && !isColliderOnOff)
        StartRoutine(ColliderOnOff());

    healthbar->SetValue(health);

    // Sight rule; "MoveSpeed" is left to the walk rule.
    if (toHero <= aggroDist && !isPlayerOnSight && !isDead) {
        isPlayerOnSight = true;
        SetCanMove(true);
    }

    if (isPlayerOnSight) {
        if (phase == Phase::Melee) {
            // Walk and attack-start rule: the damage window holds the walk back, not the bite;
            // no hit ever stops a boss routine.
            if (toHero >= attackRadius && !isDead && !isAttacking && !isDamaged) anim->SetFloat("MoveSpeed", 1.0f);
            // At exactly `attackRadius` both distance tests can pass; this one comes second, so
            // its speed of 0 stands and the bite begins.
            if (toHero <= attackRadius && !isDead && !isAttacking) {
                anim->SetFloat("MoveSpeed", 0.0f);
                co = StartRoutine(Attack());
            }
        } else if (phase == Phase::Jump) {
            // `phase` stays Jump until the routine's end, so without the flag each frame would
            // start another copy.
            if (!isPhaseOne) StartRoutine(PhaseOne());
        } else if (phase == Phase::Spider) {
            if (!isPhaseTwo) StartRoutine(PhaseTwo());
        }
    }

    // Boss death rule: the boss stays where it fell, it is never deactivated.
    if (isDead) {
        anim->SetBool("IsDying", true);
        if (!isDeadTrigger) {
            StopRoutine(co);
            isAttacking = false;
            // A phase routine cut off at a wait never reaches its last line, so its flag stays
            // true and the per-frame step, which goes on after death, does not start that phase
            // anew.
            StopAllRoutines();
            FaceHeroHorizontally();
            ++GameControl::levelKillCount;
            // Inverted on purpose: a collider that the roll-through had switched off comes back
            // on and stays on, since its routine was just stopped.
            coll->SetEnabled(!coll->IsEnabled());
            SetCanMove(false);
            agent->SetEnabled(false);
            weapon->SetActive(false);
            isDeadTrigger = true;
            for (SceneObject* spiderling : spiderlings) spiderling->SetActive(false);
        }
    }
}

void BossLevel3::OnOverlapBegin(SceneObject& other) {
    const std::optional<HeroHit> hit = HeroHitOf(other.tag);
    if (!hit) return;
    TakeHit(hit->damage, hit->attack == HeroAttack::Elite, HitSound(enemyhit, *hit));
    DeathCheck();
}

// With two touches 0.1 s apart, the second bleeds and sounds but returns at `isDamaged`, so it
// costs no health and adds nothing to the elite count.
void BossLevel3::TakeHit(float damage, bool isElite, const SoundClip& hitSound) {
    // The hit effects come with every touch; the damage and the elite count wait for the window.
    blood->Emit(kBloodParticles);
    sound->PlayOneShot(hitSound);
    if (isDamaged) return;
    if (isElite) {
        // Every second elite hit that lands makes it flinch; the flinch interrupts nothing.
        ++damagedNum;
        if (damagedNum >= 2) {
            sound->PlayOneShot(bossSound[Random::Range(2, 4)]);
            anim->SetTrigger("Damaged");
            damagedNum = 0;
        }
    }
    // There is no clamp: 5 health minus a hit of 20 leaves -15, so DeathCheck has to accept values
    // below 0.
    health -= damage;
    FlashHit(Object());
    StartRoutine(CanBeDamaged());
}

void BossLevel3::DeathCheck() {
    // The rest of the death follows in the next per-frame step.
    if (health <= 0.0f) {
        isDead = true;
        SetCanMove(false);
    }
}

void BossLevel3::SetCanMove(bool value) { agent->canMove = value; }

// With the boss at height 1 and the hero at height 4, the target point lies at height 1. The boss
// does not tilt, so pushes along its forward direction stay level.
void BossLevel3::FaceHeroHorizontally() {
    const Vec3 here = Object().Position();
    const Vec3 hero = player->Position();
    Object().LookAt({hero.x, here.y, hero.z});
}

const SoundClip& BossLevel3::RandomVoice() { return bossSound[Random::Range(0, 2)]; }

Routine BossLevel3::PhaseOne() {
    // 1. The agent stays stopped through the spider phase.
    isPhaseOne = true;
    SetCanMove(false);
    int i = 0;
    // 2.
    while (i < dashNum) {
        co_await Wait(dashCooldown);

        FaceHeroHorizontally();
        sound->PlayOneShot(RandomVoice());
        anim->SetTrigger("JumpAttack");
        sound->PlayOneShot(attack[3]);
        // Measured after the cooldown, so the push fits where the hero is now. It grows with
        // distance: 4 units away adds 40 units per second.
        const float toHero = glm::distance(Object().Position(), player->Position());
        rb->AddVelocity(Object().Forward() * toHero * kJumpPushPerDistance);
        co_await Wait(kJumpFlight);

        sound->PlayOneShot(attack[4]);
        weapon->SetActive(true);
        co_await Wait(dashDuration);

        weapon->SetActive(false);
        ++i;
    }
    // 3.
    anim->SetTrigger("Web");
    sound->PlayOneShot(bossWeb);
    co_await Wait(kWebCast);
    // 4.
    sound->PlayOneShot(attack[5]);
    web->SetPosition(Object().Position());
    web->SetActive(true);
    StartRoutine(Web());
    // No wait lies between this line and the next, so the per-frame step cannot see Jump with the
    // flag cleared and start another round.
    phase = Phase::Spider;
    isPhaseOne = false;
}

Routine BossLevel3::Web() {
    co_await Wait(webDuration);
    // The slow-down ends whether or not they still stand in the web: switching the web off
    // reports no overlap end.
    web->SetActive(false);
    player->Get<PlayerController>()->SetMovementRestraintNormal();
    vezevad->Get<VezevadStatus>()->SetMovementRestraintNormal();
}

// With the start-up count of 3, the phase lasts 19.5 s: 1.5 s after the set-point jump, then three
// volleys of 6 s, each being four shots of 1 s and a 2 s pause.
Routine BossLevel3::PhaseTwo() {
    // 1.
    isPhaseTwo = true;
    if (!isFirstSpiderlings) {
        for (SceneObject* spiderling : spiderlings) spiderling->SetActive(true);
        isFirstSpiderlings = true;
    }
    // 2. Only the fallen come back, at their reappearance points; the living are left alone.
    for (std::size_t k = 0; k < spiderlings.size(); ++k) {
        EnemySpiderling* spiderling = spiderlings[k]->Get<EnemySpiderling>();
        if (spiderling->GetHealth() <= 0.0f) {
            spiderlings[k]->SetPosition(spiderLocations[k]->Position());
            spiderlings[k]->SetActive(true);
            spiderling->SetObject();
        }
    }
    // 3.
    sound->PlayOneShot(RandomVoice());
    const int point = Random::Range(0, static_cast<int>(spiderJumpLocations.size()));
    Object().SetPosition(spiderJumpLocations[point]->Position());
    co_await Wait(kAfterSetPointJump);
    // 4. Every wait is fixed, so the phase always lasts the same, free shots or not.
    for (int k = 0; k < kVolleys; ++k) {
        sound->PlayOneShot(RandomVoice());
        for (int i = 0; i <= projectileNum; ++i) {
            // Repeated for each shot, but the muzzle is read half a second later, so the shot
            // takes its rotation from where the hero stood when the trigger was set.
            FaceHeroHorizontally();
            anim->SetTrigger("Shoot");
            co_await Wait(kShotHalf);
            sound->PlayOneShot(attack[Random::Range(1, 3)]);
            ObjectPool* pool = ObjectPool::SharedInstance;
            // Without a pool or a free object, the sound and both waits still happen; only the
            // shot is left out.
            if (SceneObject* shot = pool ? pool->GetPooledObject() : nullptr) {
                shot->SetPosition(projectileSpawner->Position());
                shot->SetRotation(projectileSpawner->Rotation());
                shot->SetActive(true);
            }
            co_await Wait(kShotHalf);
        }
        co_await Wait(kAfterVolley);
    }
    // 5.
    phase = Phase::Melee;
    // Attack counts up from here. If the old count of 2 were kept, the next melee phase would end
    // after one bite.
    atkNum = 0;
    SetCanMove(true);
    isPhaseTwo = false;
}

Routine BossLevel3::Attack() {
    // 1.
    isAttacking = true;
    ++atkNum;
    SetCanMove(false);
    // The facing is fixed before the wind-up, so the lunge goes toward where the hero stood at
    // that moment.
    FaceHeroHorizontally();
    co_await Wait(beforeAttackDuration);
    // 2.
    sound->PlayOneShot(RandomVoice());
    anim->SetTrigger("Attack");
    rb->AddVelocity(Object().Forward() * kBitePush);
    weapon->SetActive(true);
    sound->PlayOneShot(attack[0]);
    co_await Wait(attackDuration);
    // 3.
    weapon->SetActive(false);
    // `isAttacking` stays true through the recovery, so neither walking nor another bite begins
    // before this wait ends.
    co_await Wait(nextAttackDuration);
    // 4.
    SetCanMove(true);
    if (atkNum >= 2) phase = Phase::Jump;
    isAttacking = false;
}

// TakeHit starts this only while `isDamaged` is false, so windows do not overlap and an earlier
// one cannot cut a later one short.
Routine BossLevel3::CanBeDamaged() {
    // Unlike an ordinary enemy's, the window leaves the weapon alone.
    isDamaged = true;
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

// If the hero is still rolling within 3 units once the 0.5 s are over, the cleared flag lets the
// per-frame step start this again.
Routine BossLevel3::ColliderOnOff() {
    isColliderOnOff = true;
    coll->SetEnabled(false);
    co_await Wait(kRollThrough);
    coll->SetEnabled(true);
    isColliderOnOff = false;
}

}  // namespace velmora
