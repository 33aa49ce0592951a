#pragma once
// A ninja: an ordinary enemy that strikes from a distance. Once it has seen its target it
// chases it, and when the target is within attack range and its forward sight line meets the
// hero or the companion, it stops, throws two pooled shuriken from `attackSpawner`, then
// vanishes in smoke and reappears at one of its three `teleportLocations`. It takes damage from
// the hero's attack volumes by their tags (a hit between the throws cancels the teleport), and
// when its health runs out plays its death, raises the level's kill count once and switches its
// scene object off 3 s later. It has no weapon volume and no strike sound.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `attackSpawner` (a child whose position and rotation the shuriken take),
// the three `teleportLocations`, `blood`, `ninjaSmoke`, the clips; an ObjectPoolShuriken in the
// scene. The agent starts with canMove off.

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

class EnemyNinja : public Behaviour {
public:
    // The three places it teleports to after its second throw.
    std::vector<SceneObject*> teleportLocations = std::vector<SceneObject*>(3);
    // Played once when it teleports.
    SoundClip teleport;
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // The smoke of the teleport: 1 particle.
    ParticleEffect* ninjaSmoke = nullptr;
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
    // Seconds of scaled time between stopping to attack and the first wind-up, and between the
    // two throws.
    float attackCooldown = 0.0f;
    // Attack range and length of the sight line, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time of wind-up between each "Attack" trigger and its shuriken.
    float attackDuration = 0.0f;
    // Seconds of scaled time after each shuriken leaves.
    float nextAttackDuration = 0.0f;
    // Seconds of scaled time of pause after arriving at the new place, before the chase resumes.
    float finalAttackDuration = 0.0f;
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
    // The place and direction from which shuriken leave.
    SceneObject* attackSpawner = nullptr;

    // Shuriken thrown before the teleport.
    static constexpr int kThrows = 2;
    // Seconds of scaled time between the smoke and the jump.
    static constexpr float kTeleportDelay = 0.5f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyNinja>& f) {
        f("teleportLocations", &EnemyNinja::teleportLocations).Require(ListOf<3>, "a list of 3 objects");
        f("teleport", &EnemyNinja::teleport);
        f("sound", &EnemyNinja::sound);
        f("enemyhit", &EnemyNinja::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyNinja::isColliderOnOff);
        f("blood", &EnemyNinja::blood);
        f("ninjaSmoke", &EnemyNinja::ninjaSmoke);
        f("player", &EnemyNinja::player);
        f("rirer", &EnemyNinja::rirer);
        f("isDamaged", &EnemyNinja::isDamaged);
        f("isAttacking", &EnemyNinja::isAttacking);
        f("isPlayerOnSight", &EnemyNinja::isPlayerOnSight);
        f("isDead", &EnemyNinja::isDead);
        f("attackCooldown", &EnemyNinja::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyNinja::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyNinja::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyNinja::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("finalAttackDuration", &EnemyNinja::finalAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyNinja::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyNinja::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyNinja::coll);
        f("rb", &EnemyNinja::rb);
        f("coroAfterDamaged", &EnemyNinja::coroAfterDamaged);
        f("isDeadTrigger", &EnemyNinja::isDeadTrigger);
        f("attackSpawner", &EnemyNinja::attackSpawner);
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
