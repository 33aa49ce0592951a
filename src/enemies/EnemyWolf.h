#pragma once
// The wolf: the template enemy whose strike is a hop back (a velocity change of 30 away from
// its target) and, 1 s later, a lunge (velocity set to 45 toward where it faces) with the
// weapon live. Its hit recovery does not hold it still. Its body must not be kinematic, or the
// pushes would not move it.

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

class EnemyWolf : public Behaviour {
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
    // Seconds of scaled time the weapon stays live from the lunge.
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

    // Velocity changes of the strike, distance units per second: the hop back and the lunge.
    static constexpr float kHopBack = 30.0f;
    static constexpr float kLunge = 45.0f;
    // Seconds of scaled time from the hop to the lunge.
    static constexpr float kHopToLunge = 1.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyWolf>& f) {
        f("sound", &EnemyWolf::sound);
        f("attack", &EnemyWolf::attack);
        f("enemyhit", &EnemyWolf::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyWolf::isColliderOnOff);
        f("player", &EnemyWolf::player);
        f("rirer", &EnemyWolf::rirer);
        f("isDamaged", &EnemyWolf::isDamaged);
        f("weapon", &EnemyWolf::weapon);
        f("isAttacking", &EnemyWolf::isAttacking);
        f("isPlayerOnSight", &EnemyWolf::isPlayerOnSight);
        f("isDead", &EnemyWolf::isDead);
        f("attackCooldown", &EnemyWolf::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyWolf::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyWolf::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyWolf::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyWolf::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyWolf::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyWolf::coll);
        f("rb", &EnemyWolf::rb);
        f("coroAfterDamaged", &EnemyWolf::coroAfterDamaged);
        f("isDeadTrigger", &EnemyWolf::isDeadTrigger);
        f("blood", &EnemyWolf::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);

    Routine Attack();
    Routine AfterDamaged();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
