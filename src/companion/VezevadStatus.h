#pragma once
// The companion's second behaviour, beside VezevadController on her scene object: her health and
// dead flag, damage from the tags of the volumes her trigger volume overlaps, the web slow-down,
// the protection pose (immune, standing still), the magic pose (standing still) and the death
// sequence that ends in her death menu with the game frozen.

#include <string_view>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace velmora {

class VezevadStatus : public Behaviour {
public:
    // Companion health; 0 or less is dead. Not clamped: it can fall below 0. 100 when her status
    // starts.
    static inline float health = 100.0f;
    // She has died in this scene. False when her status starts.
    static inline bool isDead = false;
    static void ResetGlobals();

    // Plays the hit sound; her own, set when it starts.
    SoundSource* sound = nullptr;
    // Sound of a hit taken.
    SoundClip playerhit;
    // Its value is set to `health` after every change.
    Slider* healthbar = nullptr;
    // 3 particles per discrete hit that begins an overlap.
    ParticleEffect* blood = nullptr;
    // Shown 3 s after her death.
    SceneObject* deathMenu = nullptr;
    // Her own, set when it starts: bools "IsProtectionSpell", "IsDying", trigger "MagicArea".
    AnimationController* anim = nullptr;
    // The hit cooldown runs: discrete hits are ignored.
    bool isGettingHit = false;
    // Seconds of scaled time the hit cooldown lasts.
    float getHitDuration = 0.5f;
    // A spider web slows her.
    bool isMovementRestraint = false;
    // The protection pose is on (immune, standing still); its cooldown runs.
    bool isProtectionSpell = false;
    bool isProtectionSpellCooldown = false;
    // Seconds of scaled time of the protection pose, and of its cooldown from the pose's start.
    float protectionDuration = 3.0f;
    float protectionCooldown = 10.0f;
    // The magic pose is on (standing still); its cooldown runs.
    bool isMagicSpell = false;
    bool isMagicSpellCooldown = false;
    // Seconds of scaled time of the magic pose, and of its cooldown from the pose's start.
    float magicDuration = 2.0f;
    float magicCooldown = 8.0f;

    // Her agent's top speed, distance units per second: normally, and inside a spider web.
    static constexpr float kNormalSpeed = 4.0f;
    static constexpr float kWebSpeed = 2.0f;
    // Seconds of scaled time from her death to the death menu, and from the menu to the freeze.
    static constexpr float kDeathMenuDelay = 3.0f;
    static constexpr float kFreezeDelay = 0.5f;
    // Blood particles per discrete hit that begins an overlap.
    static constexpr int kBloodParticles = 3;

    void OnStart() override;
    void OnOverlapBegin(SceneObject& other) override;
    void OnOverlapKeep(SceneObject& other) override;
    void OnOverlapEnd(SceneObject& other) override;

    // Bound to the protection button: the protection pose unless it runs, cools down or she is
    // dead.
    void ProtectionSpell();
    // Bound to the magic button: the magic pose unless it runs, cools down or she is dead.
    void MagicSpell();
    // Ends a web slow-down: top speed 4 again (the third boss calls it when its web ends).
    void SetMovementRestraintNormal();
    // Starts the hit cooldown (for animation events).
    void GettingHit();

    static void Describe(Fields<VezevadStatus>& f) {
        f("sound", &VezevadStatus::sound);
        f("playerhit", &VezevadStatus::playerhit);
        f("healthbar", &VezevadStatus::healthbar);
        f("blood", &VezevadStatus::blood);
        f("deathMenu", &VezevadStatus::deathMenu);
        f("anim", &VezevadStatus::anim);
        f("isGettingHit", &VezevadStatus::isGettingHit);
        f("getHitDuration", &VezevadStatus::getHitDuration).Require(AboveZero, "seconds above 0");
        f("isMovementRestraint", &VezevadStatus::isMovementRestraint);
        f("isProtectionSpell", &VezevadStatus::isProtectionSpell);
        f("isProtectionSpellCooldown", &VezevadStatus::isProtectionSpellCooldown);
        f("protectionDuration", &VezevadStatus::protectionDuration).Require(AboveZero, "seconds above 0");
        f("protectionCooldown", &VezevadStatus::protectionCooldown).Require(AboveZero, "seconds above 0");
        f("isMagicSpell", &VezevadStatus::isMagicSpell);
        f("isMagicSpellCooldown", &VezevadStatus::isMagicSpellCooldown);
        f("magicDuration", &VezevadStatus::magicDuration).Require(AboveZero, "seconds above 0");
        f("magicCooldown", &VezevadStatus::magicCooldown).Require(AboveZero, "seconds above 0");
        f.Operation("ProtectionSpell", &VezevadStatus::ProtectionSpell);
        f.Operation("MagicSpell", &VezevadStatus::MagicSpell);
        f.Operation("SetMovementRestraintNormal", &VezevadStatus::SetMovementRestraintNormal);
        f.Operation("GettingHit", &VezevadStatus::GettingHit);
    }

private:
    // What the overlap reports of a tag do to her.
    enum class Reaction {
        HitOnBegin,     // a discrete hit with blood when the overlap begins
        HitEachReport,  // a discrete hit without blood on every report while the overlap lasts
        Continuous,     // damage per second over every report while the overlap lasts
        Web,            // the spider web's slow-down
    };
    enum class Report { Begin, Keep };
    struct DamageRow {
        std::string_view tag;
        Reaction reaction;
        // Health a hit takes, or health per second of a continuous row.
        float damage;
    };
    static const DamageRow* FindRow(std::string_view tag);

    void React(SceneObject& other, Report report);
    void DiscreteHit(const DamageRow& row);
    void ContinuousDamage(const DamageRow& row);
    void Slow(Report report);
    void AfterHealthChanged();
    // Lets her walk again after a pose, unless she died meanwhile.
    void ReleasePose();

    Routine Protection();
    Routine ProtectionCooldown();
    Routine Magic();
    Routine MagicCooldown();
    Routine GetHit();
    Routine Dying();

    NavigationAgent* agent = nullptr;  // her own
};

}  // namespace velmora
