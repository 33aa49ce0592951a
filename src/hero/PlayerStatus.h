#pragma once
// The hero's second behaviour, beside PlayerController on the hero's scene object: his health
// and dead flag, damage from the tags of the volumes that his colliders overlap, the health bar,
// the short hit cooldown after a discrete hit, the protection (full immunity for a while, with a
// cooldown) and the death sequence that ends in the death menu with the game frozen.
//
// The death menu's buttons (data/prefabs/hero.json: DeathMenu/Restart, DeathMenu/MainMenu) are
// wired by the scene, in the hero instance's "set", to the pause menu's scene loads, e.g. in
// level 3: "DeathMenu/Restart/Button.onClick": [{"object": "GameMenu", "call": "MoveScene", "arg": 3}]
// and "DeathMenu/MainMenu/Button.onClick": [{"object": "GameMenu", "call": "MoveScene", "arg": 0}].

#include <string_view>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace velmora {

class PlayerStatus : public Behaviour {
public:
    // Hero health; 0 or less is dead. Not clamped: it can fall below 0. 100 when his status
    // starts.
    static inline float health = 100.0f;
    // The hero has died in this scene. False when his status starts.
    static inline bool isDead = false;
    static void ResetGlobals();

    // The hero's own, set when it starts: plays the hit and block sounds.
    SoundSource* sound = nullptr;
    // Sound of a hit taken unblocked / blocked.
    SoundClip playerhit;
    SoundClip block;
    // Its value is set to `health` after every change.
    Slider* healthbar = nullptr;
    // 3 particles per discrete hit that begins an overlap.
    ParticleEffect* blood = nullptr;
    // Shown 3 s after death.
    SceneObject* deathMenu = nullptr;
    // The hero's own, set when it starts: bool "IsDying".
    AnimationController* anim = nullptr;
    // The hit cooldown runs: discrete hits are ignored.
    bool isGettingHit = false;
    // Seconds of scaled time the hit cooldown lasts. Above 0.
    float getHitDuration = 0.5f;
    // Protection active: every damage reaction is skipped and spider webs do not slow.
    bool isProtectionSpell = false;
    // The protection's cooldown runs.
    bool isProtectionSpellCooldown = false;
    // Seconds of scaled time of the protection, and of its cooldown from the protection's start.
    float protectionDuration = 3.0f;
    float protectionCooldown = 10.0f;

    // Seconds of scaled time from death to the death menu, and from the menu to the freeze.
    static constexpr float kDeathMenuDelay = 3.0f;
    static constexpr float kFreezeDelay = 0.5f;
    // Blood particles per discrete hit that begins an overlap.
    static constexpr int kBloodParticles = 3;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnOverlapBegin(SceneObject& other) override;
    void OnOverlapKeep(SceneObject& other) override;

    // Starts the hit cooldown (for animation events; no caller in code).
    void GettingHit();
    // Bound to the protection button: starts the protection unless it is active, cooling down,
    // or the hero is dead.
    void ProtectionSpell();
    bool GetBoolProtectionSpell() const { return isProtectionSpell; }

    static void Describe(Fields<PlayerStatus>& f) {
        f("sound", &PlayerStatus::sound);
        f("playerhit", &PlayerStatus::playerhit);
        f("block", &PlayerStatus::block);
        f("healthbar", &PlayerStatus::healthbar);
        f("blood", &PlayerStatus::blood);
        f("deathMenu", &PlayerStatus::deathMenu);
        f("anim", &PlayerStatus::anim);
        f("isGettingHit", &PlayerStatus::isGettingHit);
        f("getHitDuration", &PlayerStatus::getHitDuration).Require(AboveZero, "seconds above 0");
        f("isProtectionSpell", &PlayerStatus::isProtectionSpell);
        f("isProtectionSpellCooldown", &PlayerStatus::isProtectionSpellCooldown);
        f("protectionDuration", &PlayerStatus::protectionDuration).Require(AboveZero, "seconds above 0");
        f("protectionCooldown", &PlayerStatus::protectionCooldown).Require(AboveZero, "seconds above 0");
        f.Operation("GettingHit", &PlayerStatus::GettingHit);
        f.Operation("ProtectionSpell", &PlayerStatus::ProtectionSpell);
    }

private:
    // When a row reacts, and how.
    enum class Reaction {
        HitOnBegin,     // a discrete hit with blood when the overlap begins
        HitEachReport,  // a discrete hit without blood on every report while the overlap lasts
        Continuous,     // damage per second on every report while the overlap lasts
    };
    struct DamageRow {
        std::string_view tag;
        Reaction reaction;
        // A roll avoids it.
        bool avoidedByRolling;
        // Health a hit takes, or health per second of a continuous row.
        float unblocked;
        float blocked;
    };
    static const DamageRow* FindRow(std::string_view tag);

    void React(SceneObject& other, bool begins);
    void DiscreteHit(const DamageRow& row);
    void ContinuousDamage(const DamageRow& row);
    void AfterHealthChanged();

    Routine GetHit();
    Routine Protection();
    Routine ProtectionCooldown();
    Routine Dying();

    // Sources that acted in this physics step. The hero's solid collider and his trigger volume
    // often touch one source together, and each pair reports: a source acts once per step.
    std::vector<const SceneObject*> actedThisStep;
    static constexpr std::size_t kActedReserve = 32;
};

}  // namespace velmora
