#pragma once
// The geisha: the template enemy that strikes while dancing forward. From its "Attack" trigger
// until the strike ends, or a hit lands, or it dies, every frame adds 25 units/s² × the frame's
// duration along its forward to its body's velocity; `finalAttackDuration` replaces the
// recovery after the strike. Its body must not be kinematic, or the dance would not move it.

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

class EnemyGeisha : public Behaviour {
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
    // Unused by the geisha: finalAttackDuration is its recovery.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // The forward dance push is on.
    bool isDancing = false;
    // Seconds of scaled time of recovery after the strike; replaces nextAttackDuration.
    float finalAttackDuration = 0.0f;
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
    // Forward acceleration of the dance, distance units per second squared.
    static constexpr float kDanceAcceleration = 25.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyGeisha>& f) {
        f("sound", &EnemyGeisha::sound);
        f("attack", &EnemyGeisha::attack);
        f("enemyhit", &EnemyGeisha::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyGeisha::isColliderOnOff);
        f("player", &EnemyGeisha::player);
        f("rirer", &EnemyGeisha::rirer);
        f("isDamaged", &EnemyGeisha::isDamaged);
        f("weapon", &EnemyGeisha::weapon);
        f("isAttacking", &EnemyGeisha::isAttacking);
        f("isPlayerOnSight", &EnemyGeisha::isPlayerOnSight);
        f("isDead", &EnemyGeisha::isDead);
        f("attackCooldown", &EnemyGeisha::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyGeisha::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyGeisha::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyGeisha::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyGeisha::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyGeisha::health).Require(AboveZero, "hit points above 0");
        f("isDancing", &EnemyGeisha::isDancing);
        f("finalAttackDuration", &EnemyGeisha::finalAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("coll", &EnemyGeisha::coll);
        f("rb", &EnemyGeisha::rb);
        f("coroAfterDamaged", &EnemyGeisha::coroAfterDamaged);
        f("isDeadTrigger", &EnemyGeisha::isDeadTrigger);
        f("blood", &EnemyGeisha::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);

    Routine Attack();
    Routine CanBeDamaged();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
