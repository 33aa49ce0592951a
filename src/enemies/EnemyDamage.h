#pragma once
// The damage intake of the enemy template, as every kind takes the hero's hits: the row of the
// damage table that the other object's tag picks, blood and the hit sound, the damage window
// that keeps a second hit from taking health, then the death check. Kinds that take a hit their
// own way (the elite's sword, the bat's dodge, the soldier's block) use TakeHit for the rows they
// share and keep the rest.
//
// The rules read the kind's own fields of the template by name (`blood`, `sound`, `enemyhit`,
// `isDamaged`, `health`); its private parts come in as arguments.
//
// Every hit that takes health is shown as well (TakeHealth): the kind's look flashes and the
// small bar over its head shows what is left. Nothing of the fight reads that back.

#include <optional>
#include <string_view>

#include "enemies/EnemyDeath.h"
#include "enemies/HeroHit.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

// Particles of blood at every hit.
inline constexpr int kBloodParticles = 3;
// Seconds of scaled time of the damage window after a hit took health.
inline constexpr float kDamageWindow = 0.2f;

// The hit took an enemy's health from `healthBefore` to `healthAfter`: its look flashes and
// shows the health left over its head. Nothing for an object without a look.
void ShowHitTaken(SceneObject& object, float healthBefore, float healthAfter);
// A boss's hit: its look flashes (its health has a bar of its own).
void FlashHit(SceneObject& object);

// Takes `damage` off the enemy's `health` and shows the hit.
template <class Enemy>
void TakeHealth(Enemy& enemy, float damage) {
    const float before = enemy.health;
    enemy.health -= damage;
    ShowHitTaken(enemy.Object(), before, enemy.health);
}

// CanBeDamaged as template: `isDamaged` is set for kDamageWindow; a given `weapon` is put away
// first (kinds whose blow a hit does not interrupt give none).
Routine DamageWindow(bool& isDamaged, SceneObject* weapon);

// One hit's row of the damage intake. Always: 3 blood particles and the hit's sound, once at
// volume 1 (on top of whatever the source plays), even inside the damage window. Outside it:
// the hit's damage comes off `health` and "Damaged" fires when `flinches`. True when health was
// taken: the kind then opens its damage window.
template <class Enemy>
bool TakeHit(Enemy& enemy, AnimationController& anim, const HeroHit& hit, bool flinches) {
    enemy.blood->Emit(kBloodParticles);
    enemy.sound->PlayOneShot(HitSound(enemy.enemyhit, hit), 1.0f);
    if (enemy.isDamaged) return false;
    TakeHealth(enemy, hit.damage);
    if (flinches) anim.SetTrigger("Damaged");
    return true;
}

// Damage intake as template, for an overlap with an object tagged `tag`: a hero's hit takes its
// row (sword hits fire "Damaged" when `swordFlinches`, magic never), opens the window that
// `openWindow` makes (the kind's CanBeDamaged), then the death check. Every other tag is ignored.
template <class Enemy, class MakeWindow>
void DamageIntake(Enemy& enemy, AnimationController& anim, NavigationAgent& agent, std::string_view tag,
                  MakeWindow openWindow, bool swordFlinches = true) {
    const std::optional<HeroHit> hit = HeroHitOf(tag);
    if (!hit) return;
    if (TakeHit(enemy, anim, *hit, hit->IsSword() && swordFlinches)) enemy.StartRoutine(openWindow());
    DeathCheck(enemy, agent);
}

}  // namespace velmora
