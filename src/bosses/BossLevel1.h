#pragma once
// The boss of level 4: a caster who opens with a volley of explosions placed where the hero
// stands, then walks up for two melee swings, then casts again, and so on. The volley grows
// longer as its health falls (4, 5 and 6 explosions from 75, 50 and 25 health). Hits never
// stop its routines; every second elite hit that lands makes it flinch. When it dies it stops
// everything, switches its weapon off, raises the level's kill count once and stays where it
// fell: a boss is never deactivated or removed.
//
// Scene wiring: `player` (the hero, normally also the NavigationTargetSetter's target),
// `weapon` (an inactive child with a tagged trigger volume), `spell2` (the casting effect),
// `blood`, `healthbar`, the clips. The agent starts with canMove off. The explosions come from
// the scene's ObjectPoolExplosion.

#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace velmora {

class BossLevel1 : public Behaviour {
public:
    // What the boss does next; written in scenes as its number.
    enum class Phase {
        // Walk up and swing, twice.
        Melee = 0,
        // Cast a volley of explosions.
        Spell = 1,
    };

    // Played once when the boss starts.
    SoundClip bossIntro;
    // Played when a spell volley begins.
    SoundClip bossMagic;
    // Elite hits taken since the last "Damaged" reaction.
    int damagedNum = 0;
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Swing sound of the melee attack.
    SoundClip attack;
    // Voice: [0]..[2] at random on swings and explosions, [3] on the "Damaged" reaction.
    std::vector<SoundClip> bossSound = std::vector<SoundClip>(5);
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // Shows `health` every frame; its range should cover 0..100.
    Slider* healthbar = nullptr;
    // The fight opens with a volley: the spell phase from start-up on.
    Phase phase = Phase::Melee;
    // Melee swings started since the last volley.
    int atkNum = 0;
    // The hero: target of sight, swings, explosions and the roll-through rule.
    SceneObject* player = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // The melee hit volume; active only during the swing.
    SceneObject* weapon = nullptr;
    // The Attack routine runs.
    bool isAttacking = false;
    // The Spell routine runs.
    bool isSpelling = false;
    // Explosions per volley: set from health at 75 and below; the scene's value above 75.
    int numSpell = 0;
    // Effect shown while a volley lasts.
    SceneObject* spell2 = nullptr;
    // The hero has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time between the "Attack" trigger and the weapon coming on.
    float attackCooldown = 0.0f;
    // Seconds of scaled time between the "Spell2" trigger and the first explosion.
    float spell2Cooldown = 0.0f;
    // Seconds of scaled time after each explosion.
    float spell1Cooldown = 0.0f;
    // Melee reach, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays on.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the swing.
    float nextAttackDuration = 0.0f;
    // Seconds of scaled time of wind-up before the "Attack" trigger.
    float beforeAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points; 100 when it starts.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // The one-time death handling has run.
    bool isDeadTrigger = false;

    static constexpr float kStartHealth = 100.0f;
    // Distance units from the hero within which his roll switches the collider off.
    static constexpr float kRollThroughDistance = 3.0f;
    // Seconds of scaled time: damage window, roll-through.
    static constexpr float kDamageWindow = 0.2f;
    static constexpr float kRollThrough = 0.5f;
    static constexpr int kBloodParticles = 3;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    // The boss owns no globals; kept so that every game class resets alike.
    static void ResetGlobals() {}

    static void Describe(Fields<BossLevel1>& f) {
        f("bossIntro", &BossLevel1::bossIntro);
        f("bossMagic", &BossLevel1::bossMagic);
        f("damagedNum", &BossLevel1::damagedNum).Require(ZeroOrMore, "a count of 0 or more");
        f("sound", &BossLevel1::sound);
        f("attack", &BossLevel1::attack);
        f("bossSound", &BossLevel1::bossSound).Require(ListOf<5>, "a list of 5 sound clips");
        f("enemyhit", &BossLevel1::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &BossLevel1::isColliderOnOff);
        f("blood", &BossLevel1::blood);
        f("healthbar", &BossLevel1::healthbar);
        f("phase", &BossLevel1::phase).Require(Between<0, 1>, "a phase, 0 or 1");
        f("atkNum", &BossLevel1::atkNum).Require(ZeroOrMore, "a count of 0 or more");
        f("player", &BossLevel1::player);
        f("isDamaged", &BossLevel1::isDamaged);
        f("weapon", &BossLevel1::weapon);
        f("isAttacking", &BossLevel1::isAttacking);
        f("isSpelling", &BossLevel1::isSpelling);
        f("numSpell", &BossLevel1::numSpell).Require(ZeroOrMore, "a count of 0 or more");
        f("spell2", &BossLevel1::spell2);
        f("isPlayerOnSight", &BossLevel1::isPlayerOnSight);
        f("isDead", &BossLevel1::isDead);
        f("attackCooldown", &BossLevel1::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("spell2Cooldown", &BossLevel1::spell2Cooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("spell1Cooldown", &BossLevel1::spell1Cooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &BossLevel1::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &BossLevel1::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &BossLevel1::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("beforeAttackDuration", &BossLevel1::beforeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &BossLevel1::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &BossLevel1::health).Require(AboveZero, "hit points above 0");
        f("coll", &BossLevel1::coll);
        f("isDeadTrigger", &BossLevel1::isDeadTrigger);
    }

private:
    // Blood and the hit sound on every touch; outside the damage window the damage and the
    // window. The elite count and "Damaged" reaction are the caller's.
    bool TakeHit(float damage, const SoundClip& hitSound);
    void DeathCheck();
    void SetCanMove(bool value);
    void Face(const SceneObject& target);
    void PlayVoice();

    Routine Attack();
    Routine Spell();
    Routine CanBeDamaged();
    Routine ColliderOnOff();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
