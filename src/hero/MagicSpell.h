#pragma once
// The magic button's behaviour: the visible side of the party's area magic. A press switches
// the magic area on after a short wind-up for `magicDuration`, plays the cast sound and runs the
// cooldown shown on the button's image. The companion's casting pose is her own (the same
// button calls VezevadStatus.MagicSpell); enemies react to the area's "PlayerMagic" tag.

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace velmora {

class MagicSpell : public Behaviour {
public:
    // The magic area (a trigger volume tagged "PlayerMagic" with its visuals); active while the
    // spell hits.
    SceneObject* vezevadMagic = nullptr;
    // Cast sound.
    SoundClip magicspell;
    // Plays the cast sound; its own object's, set when it starts.
    SoundSource* sound = nullptr;
    // Seconds of scaled time the magic area stays on.
    float magicDuration = 2.0f;
    // Seconds of scaled time the cooldown lasts, counted from the press.
    float magicCooldownTime = 8.0f;
    // Seconds of the cooldown left while it runs; back to magicCooldownTime when it ends.
    float magicCooldown = 8.0f;
    // A cast runs, from the press until the area is switched off.
    bool isMagicSpell = false;
    bool isMagicOnCooldown = false;
    // Fill = remaining cooldown / magicCooldownTime.
    Image* magicCooldownImage = nullptr;

    // Seconds of scaled time between the press and the area switching on.
    static constexpr float kWindUp = 0.5f;

    void OnStart() override;
    void OnFrame() override;

    // Bound to the magic button: casts unless a cast or the cooldown runs.
    void MagicSpellButton();

    static void Describe(Fields<MagicSpell>& f) {
        f("vezevadMagic", &MagicSpell::vezevadMagic);
        f("magicspell", &MagicSpell::magicspell);
        f("sound", &MagicSpell::sound);
        f("magicDuration", &MagicSpell::magicDuration).Require(AboveZero, "seconds above 0");
        f("magicCooldownTime", &MagicSpell::magicCooldownTime).Require(AboveZero, "seconds above 0");
        f("magicCooldown", &MagicSpell::magicCooldown).Require(AboveZero, "seconds above 0");
        f("isMagicSpell", &MagicSpell::isMagicSpell);
        f("isMagicOnCooldown", &MagicSpell::isMagicOnCooldown);
        f("magicCooldownImage", &MagicSpell::magicCooldownImage);
        f.Operation("MagicSpellButton", &MagicSpell::MagicSpellButton);
    }

private:
    Routine Magic();
    Routine MagicCooldown();
};

}  // namespace velmora
