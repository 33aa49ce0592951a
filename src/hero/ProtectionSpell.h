#pragma once
// The protection button's behaviour: the visible side of the party's protection. A press shows
// the shields around the hero and the companion for `protectionDuration`, plays the cast sound
// and runs the cooldown shown on the button's image. The immunity itself is the hero's and the
// companion's own (the same button calls PlayerStatus.ProtectionSpell and
// VezevadStatus.ProtectionSpell); this behaviour looks at no dead flag.

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace velmora {

class ProtectionSpell : public Behaviour {
public:
    // Shield visuals around the hero and the companion.
    SceneObject* rirerShield = nullptr;
    SceneObject* vezevadShield = nullptr;
    // Cast sound.
    SoundClip protectionspell;
    // Plays the cast sound; its own object's, set when it starts.
    SoundSource* sound = nullptr;
    // Seconds of scaled time the shields show.
    float protectionDuration = 3.0f;
    // Seconds of scaled time the cooldown lasts, counted from the press.
    float protectionCooldownTime = 10.0f;
    // Seconds of the cooldown left while it runs; back to protectionCooldownTime when it ends.
    float protectionCooldown = 10.0f;
    // The shields are up.
    bool isProtectionSpell = false;
    bool isProtectionOnCooldown = false;
    // Fill = remaining cooldown / protectionCooldownTime.
    Image* protectionCooldownImage = nullptr;

    void OnStart() override;
    void OnFrame() override;

    // Bound to the protection button: casts unless the shields are up or the cooldown runs.
    void ProtectionSpellButton();

    static void Describe(Fields<ProtectionSpell>& f) {
        f("rirerShield", &ProtectionSpell::rirerShield);
        f("vezevadShield", &ProtectionSpell::vezevadShield);
        f("protectionspell", &ProtectionSpell::protectionspell);
        f("sound", &ProtectionSpell::sound);
        f("protectionDuration", &ProtectionSpell::protectionDuration).Require(AboveZero, "seconds above 0");
        f("protectionCooldownTime", &ProtectionSpell::protectionCooldownTime).Require(AboveZero, "seconds above 0");
        f("protectionCooldown", &ProtectionSpell::protectionCooldown).Require(AboveZero, "seconds above 0");
        f("isProtectionSpell", &ProtectionSpell::isProtectionSpell);
        f("isProtectionOnCooldown", &ProtectionSpell::isProtectionOnCooldown);
        f("protectionCooldownImage", &ProtectionSpell::protectionCooldownImage);
        f.Operation("ProtectionSpellButton", &ProtectionSpell::ProtectionSpellButton);
    }

private:
    Routine Protection();
    Routine ProtectionCooldown();
    void ShowShields(bool shown);
};

}  // namespace velmora
