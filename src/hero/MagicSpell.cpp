/*
 * One press starts two routines: the first times the magic area and its sound, the second the
 * cooldown. Their two flags gate the next press.
 */
#include "hero/MagicSpell.h"

#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void MagicSpell::OnStart() {
    if (magicCooldownImage) magicCooldownImage->SetFillAmount(0.0f);
    sound = Object().Get<SoundSource>();
}

void MagicSpell::OnFrame() {
    // Cooldown display: empties linearly from the press, in scaled time.
    if (isMagicOnCooldown) {
        magicCooldown -= GameTime::frameDuration;
        // With a cooldown of 8 s, 2 s after the press this shows 6 / 8 = 0.75.
        if (magicCooldownImage) magicCooldownImage->SetFillAmount(magicCooldown / magicCooldownTime);
    }
}

void MagicSpell::MagicSpellButton() {
    // Both flags count because the routines end separately: by default the cast after 0.5 + 2 s,
    // the cooldown after 8 s.
    if (isMagicSpell || isMagicOnCooldown) return;
    StartRoutine(Magic());
    StartRoutine(MagicCooldown());
}

Routine MagicSpell::Magic() {
    isMagicSpell = true;
    co_await Wait(kWindUp);
    if (vezevadMagic) vezevadMagic->SetActive(true);
    if (sound) {
        sound->SetClip(magicspell);
        sound->Play();
    }
    co_await Wait(magicDuration);
    if (vezevadMagic) vezevadMagic->SetActive(false);
    isMagicSpell = false;
}

Routine MagicSpell::MagicCooldown() {
    isMagicOnCooldown = true;
    co_await Wait(magicCooldownTime);
    if (magicCooldownImage) magicCooldownImage->SetFillAmount(0.0f);
    isMagicOnCooldown = false;
    // Refilled here because OnFrame counts down from whatever value the field holds.
    magicCooldown = magicCooldownTime;
}

}  // namespace velmora
