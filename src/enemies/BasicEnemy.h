#pragma once
// The plainest ordinary enemy, and the template every enemy kind follows: it stands still until
// its target comes within sight distance, then chases it with its navigation agent, stops and
// strikes with its weapon volume when close enough, takes damage from the hero's attack volumes
// by their tags, and when its health runs out plays its death, raises the level's kill count
// once and switches its scene object off 3 s later. The rules it shares with the other kinds
// live once, as free functions: EnemyChase (start-up, sight, strike), EnemyRollThrough,
// EnemyDamage (damage intake and window), EnemyRecovery (hit stun), EnemyDeath and
// EnemyReferences; this class keeps only its strike.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, the clips. The agent starts with canMove off.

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

class BasicEnemy : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played when a strike begins.
    SoundClip attack;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // The target: sight and attack range are measured to it; faced when striking and dying.
    SceneObject* player = nullptr;
    // The hero; used only by the roll-through rule.
    SceneObject* rirer = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // The weapon object with the attack volume; active only during a strike.
    SceneObject* weapon = nullptr;
    // An Attack routine holds the enemy.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time between stopping to attack and the strike.
    float attackCooldown = 0.0f;
    // Attack range, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays live after the strike's first 0.5 s.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the weapon goes off, before the chase resumes.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine AfterDamaged runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;

    // Seconds of scaled time from the "Attack" trigger until `attackDuration` begins.
    static constexpr float kStrikeLeadIn = 0.5f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<BasicEnemy>& f) {
        f("sound", &BasicEnemy::sound);
        f("attack", &BasicEnemy::attack);
        f("enemyhit", &BasicEnemy::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &BasicEnemy::isColliderOnOff);
        f("player", &BasicEnemy::player);
        f("rirer", &BasicEnemy::rirer);
        f("isDamaged", &BasicEnemy::isDamaged);
        f("weapon", &BasicEnemy::weapon);
        f("isAttacking", &BasicEnemy::isAttacking);
        f("isPlayerOnSight", &BasicEnemy::isPlayerOnSight);
        f("isDead", &BasicEnemy::isDead);
        f("attackCooldown", &BasicEnemy::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &BasicEnemy::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &BasicEnemy::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &BasicEnemy::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &BasicEnemy::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &BasicEnemy::health).Require(AboveZero, "hit points above 0");
        f("coll", &BasicEnemy::coll);
        f("rb", &BasicEnemy::rb);
        f("coroAfterDamaged", &BasicEnemy::coroAfterDamaged);
        f("isDeadTrigger", &BasicEnemy::isDeadTrigger);
        f("blood", &BasicEnemy::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);

    Routine Attack();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
