#include "hero/PlayerStatus.h"

#include <algorithm>
#include <iterator>

#include "enemies/CombatTags.h"
#include "hero/PlayerController.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void PlayerStatus::ResetGlobals() {
    health = 100.0f;
    isDead = false;
}

const PlayerStatus::DamageRow* PlayerStatus::FindRow(std::string_view tag) {
    // The hero's damage table: by the other object's tag; blocking means PlayerController's
    // isBlocking at that moment.
    static constexpr DamageRow kRows[] = {
        {Tag::EnemyBasicAttack, Reaction::HitOnBegin, true, 7.5f, 2.0f},
        {Tag::EnemyEliteAttack, Reaction::HitOnBegin, true, 15.0f, 5.0f},
        {Tag::EnemyExplosionAttack, Reaction::HitOnBegin, false, 10.0f, 5.0f},
        {Tag::FloorTrap, Reaction::HitOnBegin, false, 10.0f, 5.0f},
        {Tag::EnemyFireGroundAttack, Reaction::HitEachReport, false, 10.0f, 5.0f},
        {Tag::EnemySoulAttack, Reaction::Continuous, false, 10.0f, 5.0f},
        {Tag::Poison, Reaction::Continuous, false, 5.0f, 2.5f},
    };
    const auto* row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const DamageRow& r) { return r.tag == tag; });
    return row == std::end(kRows) ? nullptr : row;
}

void PlayerStatus::OnStart() {
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    health = 100.0f;
    isDead = false;
    // A crowd fight brings many sources in one step; the room is made before it.
    actedThisStep.reserve(kActedReserve);
}

void PlayerStatus::OnPhysicsStep() {
    // Runs before the step's reports.
    actedThisStep.clear();
}

void PlayerStatus::OnOverlapBegin(SceneObject& other) { React(other, true); }

void PlayerStatus::OnOverlapKeep(SceneObject& other) { React(other, false); }

void PlayerStatus::React(SceneObject& other, bool begins) {
    const DamageRow* row = FindRow(other.tag);
    if (!row) return;
    if (row->reaction == Reaction::HitOnBegin && !begins) return;
    if (std::find(actedThisStep.begin(), actedThisStep.end(), &other) != actedThisStep.end()) return;
    actedThisStep.push_back(&other);

    if (isProtectionSpell || isDead) return;
    if (row->reaction == Reaction::Continuous) {
        ContinuousDamage(*row);
        return;
    }
    if (isGettingHit) return;
    if (row->avoidedByRolling && PlayerController::isRolling) return;
    DiscreteHit(*row);
}

void PlayerStatus::DiscreteHit(const DamageRow& row) {
    // 1. Blood only for hits that begin an overlap.
    if (row.reaction == Reaction::HitOnBegin && blood) blood->Emit(kBloodParticles);
    // 2.
    isGettingHit = true;
    StartRoutine(GetHit());
    // 3.
    if (!PlayerController::isBlocking) {
        if (sound) sound->PlayOneShot(playerhit, 1.0f);
        health -= row.unblocked;
    } else {
        if (sound) sound->PlayOneShot(block);
        health -= row.blocked;
    }
    // The bar flashes for a hit, not for damage over time.
    if (healthbar) healthbar->hitFlash.Strike();
    // 4-5.
    AfterHealthChanged();
}

void PlayerStatus::ContinuousDamage(const DamageRow& row) {
    // Silent and without cooldown; inside a physics step the frame's duration is the step's.
    const float rate = PlayerController::isBlocking ? row.blocked : row.unblocked;
    health -= rate * GameTime::frameDuration;
    AfterHealthChanged();
}

void PlayerStatus::AfterHealthChanged() {
    // The bar clips what it shows; health itself has no lower bound.
    if (healthbar) healthbar->SetValue(health);
    // Every caller checked that the hero is alive: a second death cannot happen.
    if (health <= 0.0f) {
        isDead = true;
        StartRoutine(Dying());
    }
}

void PlayerStatus::GettingHit() {
    isGettingHit = true;
    StartRoutine(GetHit());
}

Routine PlayerStatus::GetHit() {
    co_await Wait(getHitDuration);
    isGettingHit = false;
}

void PlayerStatus::ProtectionSpell() {
    if (isProtectionSpell || isProtectionSpellCooldown || isDead) return;
    StartRoutine(Protection());
    StartRoutine(ProtectionCooldown());
}

Routine PlayerStatus::Protection() {
    isProtectionSpell = true;
    // A web slow-down ends at once.
    if (auto* controller = Object().Get<PlayerController>()) {
        controller->isMovementRestraint = false;
        controller->movementRestraint = 1.0f;
    }
    co_await Wait(protectionDuration);
    isProtectionSpell = false;
}

Routine PlayerStatus::ProtectionCooldown() {
    isProtectionSpellCooldown = true;
    co_await Wait(protectionCooldown);
    isProtectionSpellCooldown = false;
}

Routine PlayerStatus::Dying() {
    if (anim) anim->SetBool("IsDying", true);
    co_await Wait(kDeathMenuDelay);
    if (deathMenu) deathMenu->SetActive(true);
    co_await Wait(kFreezeDelay);
    // The game freezes behind the death menu; the next scene's GameControl sets it back to 1.
    GameTime::scale = 0.0f;
}

}  // namespace velmora
