#pragma once
// A goblin mage: an ordinary enemy that strikes from a distance. Once it has seen its target it
// chases it, and when the target is within attack range and its forward sight line meets the
// hero or the companion, it stops, faces the target and throws a pooled fireball from
// `attackSpawner`. It takes damage from the hero's attack volumes by their tags, and when its
// health runs out plays its death, raises the level's kill count once and switches its scene
// object off 3 s later. It has no weapon volume and no strike sound.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `attackSpawner` (a child whose position and rotation the fireballs take),
// `blood`, the hit clips; an ObjectPoolFireball in the scene. The agent starts with canMove off.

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

class EnemyGoblinRange : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // The target: sight and attack range are measured to it; faced when throwing and dying.
    SceneObject* player = nullptr;
    // The hero; used only by the roll-through rule.
    SceneObject* rirer = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // An Attack routine holds the enemy.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time between stopping to attack and the throw's wind-up.
    float attackCooldown = 0.0f;
    // Attack range and length of the sight line, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time of wind-up between the "Attack" trigger and the fireball.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the fireball, before the chase resumes.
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
    // The place and direction from which fireballs leave.
    SceneObject* attackSpawner = nullptr;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyGoblinRange>& f) {
        f("sound", &EnemyGoblinRange::sound);
        f("enemyhit", &EnemyGoblinRange::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyGoblinRange::isColliderOnOff);
        f("blood", &EnemyGoblinRange::blood);
        f("player", &EnemyGoblinRange::player);
        f("rirer", &EnemyGoblinRange::rirer);
        f("isDamaged", &EnemyGoblinRange::isDamaged);
        f("isAttacking", &EnemyGoblinRange::isAttacking);
        f("isPlayerOnSight", &EnemyGoblinRange::isPlayerOnSight);
        f("isDead", &EnemyGoblinRange::isDead);
        f("attackCooldown", &EnemyGoblinRange::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyGoblinRange::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyGoblinRange::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyGoblinRange::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyGoblinRange::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyGoblinRange::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyGoblinRange::coll);
        f("rb", &EnemyGoblinRange::rb);
        f("coroAfterDamaged", &EnemyGoblinRange::coroAfterDamaged);
        f("isDeadTrigger", &EnemyGoblinRange::isDeadTrigger);
        f("attackSpawner", &EnemyGoblinRange::attackSpawner);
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
