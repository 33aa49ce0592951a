#include "companion/VezevadStatus.h"

#include <array>

#include "enemies/CombatTags.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void VezevadStatus::ResetGlobals() {
    health = 100.0f;
    isDead = false;
}

const VezevadStatus::DamageRow* VezevadStatus::FindRow(std::string_view tag) {
    // She has no block and no roll: every hit counts in full.
    static constexpr std::array kDamageTable{
        // Discrete rows need the protection pose off, the hit cooldown over and her alive.
        DamageRow{Tag::EnemyBasicAttack, Reaction::HitOnBegin, 7.5f},
        DamageRow{Tag::EnemyEliteAttack, Reaction::HitOnBegin, 15.0f},
        DamageRow{Tag::EnemyExplosionAttack, Reaction::HitOnBegin, 10.0f},
        DamageRow{Tag::FloorTrap, Reaction::HitOnBegin, 10.0f},
        // Burning ground strikes again each time the hit cooldown ends while she stands in it.
        DamageRow{Tag::EnemyFireGroundAttack, Reaction::HitEachReport, 40.0f},
        // Continuous rows need the protection pose off and her alive; health per second.
        DamageRow{Tag::EnemySoulAttack, Reaction::Continuous, 20.0f},
        DamageRow{Tag::Poison, Reaction::Continuous, 5.0f},
        DamageRow{Tag::SpiderWeb, Reaction::Web, 0.0f},
    };
    for (const DamageRow& row : kDamageTable)
        if (row.tag == tag) return &row;
    return nullptr;
}

void VezevadStatus::OnStart() {
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    agent = Object().Get<NavigationAgent>();
    health = 100.0f;
    isDead = false;
}

void VezevadStatus::OnOverlapBegin(SceneObject& other) { React(other, Report::Begin); }

void VezevadStatus::OnOverlapKeep(SceneObject& other) { React(other, Report::Keep); }

void VezevadStatus::OnOverlapEnd(SceneObject& other) {
    // Leaving a web restores her speed even while the protection pose is on.
    if (other.tag == Tag::SpiderWeb) SetMovementRestraintNormal();
}

void VezevadStatus::React(SceneObject& other, Report report) {
    const DamageRow* row = FindRow(other.tag);
    if (!row) return;
    const bool hitAllowed = !isProtectionSpell && !isGettingHit && !isDead;
    switch (row->reaction) {
        case Reaction::HitOnBegin:
            if (report == Report::Begin && hitAllowed) DiscreteHit(*row);
            break;
        case Reaction::HitEachReport:
            if (hitAllowed) DiscreteHit(*row);
            break;
        case Reaction::Continuous:
            if (!isProtectionSpell && !isDead) ContinuousDamage(*row);
            break;
        case Reaction::Web: Slow(report); break;
    }
}

void VezevadStatus::DiscreteHit(const DamageRow& row) {
    if (row.reaction == Reaction::HitOnBegin && blood) blood->Emit(kBloodParticles);
    isGettingHit = true;
    StartRoutine(GetHit());
    if (sound) sound->PlayOneShot(playerhit, 1.0f);
    health -= row.damage;
    // The bar flashes for a hit, not for damage over time.
    if (healthbar) healthbar->hitFlash.Strike();
    AfterHealthChanged();
}

void VezevadStatus::ContinuousDamage(const DamageRow& row) {
    // Overlap reports come once per physics step, inside which the frame's duration is the step.
    health -= row.damage * GameTime::frameDuration;
    AfterHealthChanged();
}

void VezevadStatus::AfterHealthChanged() {
    if (healthbar) healthbar->SetValue(health);
    // Every caller has checked that she is alive, so she dies once.
    if (health <= 0.0f) {
        isDead = true;
        StartRoutine(Dying());
    }
}

void VezevadStatus::Slow(Report report) {
    if (isProtectionSpell) return;
    if (report == Report::Begin || !isMovementRestraint) {
        if (agent) agent->maxSpeed = kWebSpeed;
        isMovementRestraint = true;
    }
}

void VezevadStatus::SetMovementRestraintNormal() {
    if (agent) agent->maxSpeed = kNormalSpeed;
    isMovementRestraint = false;
}

void VezevadStatus::GettingHit() {
    isGettingHit = true;
    StartRoutine(GetHit());
}

void VezevadStatus::ProtectionSpell() {
    if (isProtectionSpell || isProtectionSpellCooldown || isDead) return;
    StartRoutine(Protection());
    StartRoutine(ProtectionCooldown());
}

void VezevadStatus::MagicSpell() {
    if (isMagicSpell || isMagicSpellCooldown || isDead) return;
    StartRoutine(Magic());
    StartRoutine(MagicCooldown());
}

void VezevadStatus::ReleasePose() {
    // A pose that ends after her death must not set her body walking again.
    if (agent && !isDead) agent->canMove = true;
}

Routine VezevadStatus::Protection() {
    isProtectionSpell = true;
    if (anim) anim->SetBool("IsProtectionSpell", true);
    if (agent) agent->canMove = false;
    co_await Wait(protectionDuration);
    if (anim) anim->SetBool("IsProtectionSpell", false);
    // Lets her walk at once, even while a magic pose still runs.
    ReleasePose();
    isProtectionSpell = false;
}

Routine VezevadStatus::ProtectionCooldown() {
    isProtectionSpellCooldown = true;
    co_await Wait(protectionCooldown);
    isProtectionSpellCooldown = false;
}

Routine VezevadStatus::Magic() {
    isMagicSpell = true;
    if (anim) anim->SetTrigger("MagicArea");
    if (agent) agent->canMove = false;
    co_await Wait(magicDuration);
    // A protection pose that still runs keeps her standing until it ends.
    if (!isProtectionSpell) ReleasePose();
    isMagicSpell = false;
}

Routine VezevadStatus::MagicCooldown() {
    isMagicSpellCooldown = true;
    co_await Wait(magicCooldown);
    isMagicSpellCooldown = false;
}

Routine VezevadStatus::GetHit() {
    co_await Wait(getHitDuration);
    isGettingHit = false;
}

Routine VezevadStatus::Dying() {
    if (agent) agent->canMove = false;
    if (anim) anim->SetBool("IsDying", true);
    co_await Wait(kDeathMenuDelay);
    if (deathMenu) deathMenu->SetActive(true);
    co_await Wait(kFreezeDelay);
    // The game freezes behind the death menu; the next scene's GameControl sets 1 again.
    GameTime::scale = 0.0f;
}

}  // namespace velmora
