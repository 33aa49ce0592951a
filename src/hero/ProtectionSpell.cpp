/*
 * One press starts two routines that run side by side: one holds the shields up, the other holds
 * the cooldown flag, and while that flag is set OnFrame drains the button's image.
 */
#include "hero/ProtectionSpell.h"

#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void ProtectionSpell::OnStart() {
    if (protectionCooldownImage) protectionCooldownImage->SetFillAmount(0.0f);
    sound = Object().Get<SoundSource>();
}

void ProtectionSpell::OnFrame() {
    // Cooldown display: empties linearly from the press, in scaled time.
    if (isProtectionOnCooldown) {
        protectionCooldown -= GameTime::frameDuration;
        if (protectionCooldownImage)
            protectionCooldownImage->SetFillAmount(protectionCooldown / protectionCooldownTime);
    }
}

void ProtectionSpell::ProtectionSpellButton() {
    // Both flags are checked because the two durations are set separately: with shields at 12 s
    // and cooldown at 10 s, the shields still refuse a press.
    if (isProtectionSpell || isProtectionOnCooldown) return;
    StartRoutine(Protection());
    StartRoutine(ProtectionCooldown());
}

Routine ProtectionSpell::Protection() {
    isProtectionSpell = true;
    ShowShields(true);
    if (sound) {
        sound->SetClip(protectionspell);
        sound->Play();
    }
    co_await Wait(protectionDuration);
    ShowShields(false);
    isProtectionSpell = false;
}

Routine ProtectionSpell::ProtectionCooldown() {
    isProtectionOnCooldown = true;
    co_await Wait(protectionCooldownTime);
    if (protectionCooldownImage) protectionCooldownImage->SetFillAmount(0.0f);
    isProtectionOnCooldown = false;
    // Refilled for the next press, since OnFrame only subtracts; otherwise the next display would
    // start near empty.
    protectionCooldown = protectionCooldownTime;
}

void ProtectionSpell::ShowShields(bool shown) {
    if (rirerShield) rirerShield->SetActive(shown);
    if (vezevadShield) vezevadShield->SetActive(shown);
}

}  // namespace velmora
