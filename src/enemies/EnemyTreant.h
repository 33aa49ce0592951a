#pragma once
// A treant: an ordinary enemy that fights at two ranges. Once it has seen its target, from at
// least `attackRadius` away (and within `aggroDist`) it stands and summons a pooled vine at the
// target's position, one range attack after another; closer than `attackRadius` it strikes with
// its weapon volume and a shockwave. At exactly `attackRadius` it summons. Hits never interrupt
// its attacks (it has no hit recovery) and show the "Damaged" animation only while it is not
// attacking. It takes damage from the hero's attack volumes by their tags, and when its health
// runs out plays its death, raises the level's kill count once and switches its scene object off
// 3 s later.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, `treantShockwave`, the clips; an ObjectPoolVine in the scene. The
// agent starts with canMove off.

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

namespace velmora {

class EnemyTreant : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played when the melee blow lands.
    SoundClip attack;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // Played with the melee blow.
    ParticleEffect* treantShockwave = nullptr;
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // The target: ranges are measured to it; the vines grow at its feet; faced when attacking
    // and dying.
    SceneObject* player = nullptr;
    // The hero; used only by the roll-through rule.
    SceneObject* rirer = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // The weapon object with the melee attack volume; active only during the blow.
    SceneObject* weapon = nullptr;
    // An Attack or RangeAttack routine holds the enemy.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time between stopping to strike and the melee wind-up.
    float attackCooldown = 0.0f;
    // Seconds of scaled time between stopping to summon and the vine.
    float rangeAttackCooldown = 0.0f;
    // Distance units: closer it strikes, from this far (inclusive) it summons vines.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays live after the blow's first 0.5 s.
    float attackDuration = 0.0f;
    // Seconds of scaled time after the vine is placed.
    float rangeAttackDuration = 0.0f;
    // Seconds of scaled time of recovery after the weapon goes off, before the chase resumes.
    float nextAttackDuration = 0.0f;
    // Seconds of scaled time of recovery after a range attack, before the chase resumes.
    float nextRangeAttackDuration = 0.0f;
    // Sight distance and the far end of the vine range, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts.
    PhysicsBody* rb = nullptr;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;

    // Seconds of scaled time from the melee "Attack" trigger to the blow.
    static constexpr float kStrikeLeadIn = 0.5f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyTreant>& f) {
        f("sound", &EnemyTreant::sound);
        f("attack", &EnemyTreant::attack);
        f("enemyhit", &EnemyTreant::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("treantShockwave", &EnemyTreant::treantShockwave);
        f("isColliderOnOff", &EnemyTreant::isColliderOnOff);
        f("player", &EnemyTreant::player);
        f("rirer", &EnemyTreant::rirer);
        f("isDamaged", &EnemyTreant::isDamaged);
        f("weapon", &EnemyTreant::weapon);
        f("isAttacking", &EnemyTreant::isAttacking);
        f("isPlayerOnSight", &EnemyTreant::isPlayerOnSight);
        f("isDead", &EnemyTreant::isDead);
        f("attackCooldown", &EnemyTreant::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("rangeAttackCooldown", &EnemyTreant::rangeAttackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyTreant::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyTreant::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("rangeAttackDuration", &EnemyTreant::rangeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyTreant::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextRangeAttackDuration", &EnemyTreant::nextRangeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyTreant::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyTreant::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyTreant::coll);
        f("rb", &EnemyTreant::rb);
        f("isDeadTrigger", &EnemyTreant::isDeadTrigger);
        f("blood", &EnemyTreant::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);

    Routine Attack();
    Routine RangeAttack();

    // The last Attack or RangeAttack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
