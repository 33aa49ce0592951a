#pragma once
// A bat: an ordinary enemy with one weapon strike, faced horizontally, that dodges sword hits
// unless it is stunned. A dodge costs no health but opens its damage window; only a magic hit
// outside that window stuns it, for `stunDuration`, and sword hits during a stun take health
// (both sword tags alike). It recovers from a hit in 1 s. Everything else
// works as every ordinary enemy does: it stands still until its target comes within sight
// distance, chases it with its navigation agent, strikes when close enough, takes damage from
// the hero's attack volumes by their tags, and when its health runs out plays its death,
// raises the level's kill count once and switches its scene object off 3 s later.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `body` (the child that carries its collider), `blood`, the clips. The agent
// starts with canMove off.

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

struct HeroHit;

class EnemyBat : public Behaviour {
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
    // The collider on `body`, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine AfterDamaged runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit it does not dodge.
    ParticleEffect* blood = nullptr;
    // The child object that carries the bat's collider.
    SceneObject* body = nullptr;
    // The bat is stunned: it neither starts strikes nor flinches, and sword hits take health.
    bool isStunned = false;
    // Seconds of scaled time a stun lasts.
    float stunDuration = 0.0f;

    // Seconds of scaled time from the "Attack" trigger until `attackDuration` begins.
    static constexpr float kStrikeLeadIn = 0.5f;
    // Seconds of scaled time of the bat's hit recovery (other kinds recover in 2 s).
    static constexpr float kBatRecovery = 1.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyBat>& f) {
        f("sound", &EnemyBat::sound);
        f("attack", &EnemyBat::attack);
        f("enemyhit", &EnemyBat::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyBat::isColliderOnOff);
        f("player", &EnemyBat::player);
        f("rirer", &EnemyBat::rirer);
        f("isDamaged", &EnemyBat::isDamaged);
        f("weapon", &EnemyBat::weapon);
        f("isAttacking", &EnemyBat::isAttacking);
        f("isPlayerOnSight", &EnemyBat::isPlayerOnSight);
        f("isDead", &EnemyBat::isDead);
        f("attackCooldown", &EnemyBat::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyBat::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyBat::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyBat::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyBat::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyBat::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyBat::coll);
        f("rb", &EnemyBat::rb);
        f("coroAfterDamaged", &EnemyBat::coroAfterDamaged);
        f("isDeadTrigger", &EnemyBat::isDeadTrigger);
        f("blood", &EnemyBat::blood);
        f("body", &EnemyBat::body);
        f("isStunned", &EnemyBat::isStunned);
        f("stunDuration", &EnemyBat::stunDuration).Require(ZeroOrMore, "seconds, 0 or more");
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);
    void SwordHit(const HeroHit& hit);
    void MagicHit(const HeroHit& hit);
    // Turns toward the target's position taken at the bat's own height.
    void FaceLevel(const SceneObject& target);

    Routine Attack();
    Routine AfterDamaged();
    Routine Stun();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
