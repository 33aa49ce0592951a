#pragma once
// The boss of level 8: a heavy melee fighter that cycles through three phases: two three-hit
// combos, a series of charging dashes whose number grows as it loses health, and a spin that
// leaves it stunned before a final cleave. All its attacks are its own hit volumes.
//
// It shares the boss frame with the other bosses: the roll-through rule, the health bar, the
// sight rule, walking and starting attacks without any hit-stun, the damage intake with its
// 0.2 s damage window and the every-second-elite-hit "Damaged" reaction, and a death that
// raises the level's kill count once and leaves the boss lying where it fell (never removed).
//
// Scene wiring: `player` (the hero, also the NavigationTargetSetter's target), `sound`,
// `weapon`, `spinAttack`, `cleaveAttack` (inactive children with tagged trigger volumes and
// their own kinematic bodies), the effects, the health bar and the clips. Its own physics body
// is a moving one with frozen rotation: it takes the lunges and the dash pushes and its damping
// fades them. The agent starts with canMove off; the sight rule lets it move.

#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace velmora {

class BossLevel2 : public Behaviour {
public:
    // What the boss does next; written in scenes as its number.
    enum class Phase {
        // Two three-hit combos.
        Combo = 0,
        // A series of charging dashes.
        Dash = 1,
        // The spin, the stun and the cleave.
        Spin = 2,
    };

    // Elite hits taken since the last "Damaged" reaction.
    int damagedNum = 0;
    // The boss's sound source (set in the scene, not looked up).
    SoundSource* sound = nullptr;
    // Voice: [0] or [1] at random on attacks, dashes, spin and cleave; [2] or [3] on "Damaged".
    std::vector<SoundClip> bossSound = std::vector<SoundClip>(4);
    // [0], [1], [2]: the three combo swings; [3] dash start; [4] dash impact; [5] spin; [6] cleave.
    std::vector<SoundClip> attack = std::vector<SoundClip>(7);
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // Shows `health` every frame; its range covers 0..125.
    Slider* healthbar = nullptr;
    // The combo phase from start-up on.
    Phase phase = Phase::Combo;
    // Combos started since the last spin.
    int atkNum = 0;
    // The hero: target of sight, attacks, dashes and the roll-through rule.
    SceneObject* player = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // The sword hit volume, on during combo swings and dash impacts.
    SceneObject* weapon = nullptr;
    // The Attack (combo) routine runs.
    bool isAttacking = false;
    // The Dash routine runs.
    bool isDashing = false;
    // The Spin routine runs.
    bool isSpinning = false;
    // Dashes per dash phase: 2 at start, then set from health each frame.
    int dashNum = 2;
    // Hit volume of the spin.
    SceneObject* spinAttack = nullptr;
    // Hit volume of the cleave.
    SceneObject* cleaveAttack = nullptr;
    // Played at each dash start.
    ParticleEffect* dashAttackFX = nullptr;
    // Played when the spin begins.
    ParticleEffect* spinAttackFX = nullptr;
    // All four played at the cleave.
    std::vector<ParticleEffect*> cleaveAttackFX = std::vector<ParticleEffect*>(4, nullptr);
    // Seconds of scaled time the boss stays stunned after the spin.
    float stunnedDuration = 0.0f;
    // Seconds of scaled time the spin volume stays on.
    float spinDuration = 0.0f;
    // Seconds of scaled time the cleave volume stays on.
    float cleaveDuration = 0.0f;
    // Seconds of scaled time from the dash push to the impact.
    float dashDuration = 0.0f;
    // The hero has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time of wind-up before the spin.
    float spinAttackCooldown = 0.0f;
    // Seconds of scaled time waited before each dash.
    float dashAttackCooldown = 0.0f;
    // Melee reach, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays on for combo hits 1, 2 and 3.
    float attackDuration1 = 0.0f;
    float attackDuration2 = 0.0f;
    float attackDuration3 = 0.0f;
    // Seconds of scaled time of recovery after the third hit.
    float nextAttackDuration = 0.0f;
    // Seconds of scaled time of wind-up before the first hit.
    float beforeAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points; 125 when it starts.
    float health = 0.0f;
    // Its own body collider, set when it starts.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts; takes the lunges and dash pushes.
    PhysicsBody* rb = nullptr;
    // The one-time death handling has run.
    bool isDeadTrigger = false;

    static constexpr float kStartHealth = 125.0f;
    static constexpr int kStartDashNum = 2;
    // Distance units from the hero within which his roll switches the collider off.
    static constexpr float kRollThroughDistance = 3.0f;
    // Seconds of scaled time: damage window, roll-through.
    static constexpr float kDamageWindow = 0.2f;
    static constexpr float kRollThrough = 0.5f;
    // Seconds of scaled time between the combo's hits, before the third, and around the spin.
    static constexpr float kBetweenHits = 0.5f;
    static constexpr float kBeforeThirdHit = 1.0f;
    static constexpr float kDashImpact = 1.0f;
    static constexpr float kSpinLeadIn = 0.5f;
    static constexpr float kCleaveLeadIn = 1.0f;
    // Units per second added along the facing: the first two lunges, the third.
    static constexpr float kLunge = 20.0f;
    static constexpr float kFinalLunge = 30.0f;
    // Units per second added per distance unit to the hero at a dash.
    static constexpr float kDashPushPerUnit = 15.0f;
    static constexpr int kBloodParticles = 3;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<BossLevel2>& f) {
        f("damagedNum", &BossLevel2::damagedNum).Require(ZeroOrMore, "a count of 0 or more");
        f("sound", &BossLevel2::sound);
        f("bossSound", &BossLevel2::bossSound).Require(ListOf<4>, "a list of 4 sound clips");
        f("attack", &BossLevel2::attack).Require(ListOf<7>, "a list of 7 sound clips");
        f("enemyhit", &BossLevel2::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &BossLevel2::isColliderOnOff);
        f("blood", &BossLevel2::blood);
        f("healthbar", &BossLevel2::healthbar);
        f("phase", &BossLevel2::phase).Require(Between<0, 2>, "a phase, 0, 1 or 2");
        f("atkNum", &BossLevel2::atkNum).Require(ZeroOrMore, "a count of 0 or more");
        f("player", &BossLevel2::player);
        f("isDamaged", &BossLevel2::isDamaged);
        f("weapon", &BossLevel2::weapon);
        f("isAttacking", &BossLevel2::isAttacking);
        f("isDashing", &BossLevel2::isDashing);
        f("isSpinning", &BossLevel2::isSpinning);
        f("dashNum", &BossLevel2::dashNum).Require(ZeroOrMore, "a count of 0 or more");
        f("spinAttack", &BossLevel2::spinAttack);
        f("cleaveAttack", &BossLevel2::cleaveAttack);
        f("dashAttackFX", &BossLevel2::dashAttackFX);
        f("spinAttackFX", &BossLevel2::spinAttackFX);
        f("cleaveAttackFX", &BossLevel2::cleaveAttackFX).Require(ListOf<4>, "a list of 4 particle effects");
        f("stunnedDuration", &BossLevel2::stunnedDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("spinDuration", &BossLevel2::spinDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("cleaveDuration", &BossLevel2::cleaveDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("dashDuration", &BossLevel2::dashDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("isPlayerOnSight", &BossLevel2::isPlayerOnSight);
        f("isDead", &BossLevel2::isDead);
        f("spinAttackCooldown", &BossLevel2::spinAttackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("dashAttackCooldown", &BossLevel2::dashAttackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &BossLevel2::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration1", &BossLevel2::attackDuration1).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackDuration2", &BossLevel2::attackDuration2).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackDuration3", &BossLevel2::attackDuration3).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &BossLevel2::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("beforeAttackDuration", &BossLevel2::beforeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &BossLevel2::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &BossLevel2::health).Require(AboveZero, "hit points above 0");
        f("coll", &BossLevel2::coll);
        f("rb", &BossLevel2::rb);
        f("isDeadTrigger", &BossLevel2::isDeadTrigger);
    }

private:
    // Dashes per dash phase for `health`; `current` when no band applies.
    static int DashCountFor(float health, int current);
    void TakeHit(float damage, bool elite, const SoundClip& hitSound);
    void DeathCheck();
    void SetCanMove(bool value);
    // Turns about the vertical axis only, toward the hero's horizontal coordinates.
    void FaceHeroHorizontally();
    void PlayVoice();
    void Lunge(float speed);

    Routine Attack();
    Routine Dash();
    Routine Spin();
    Routine CanBeDamaged();
    Routine ColliderOnOff();

    // The current combo Attack.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
