#pragma once
// A bee: an ordinary enemy that stings. Once it has seen its target it chases it, and when the
// target is within attack range and its forward sight line meets the hero or the companion, it
// stops, faces the target and lunges: its sting volume `attack` goes live and its body is pushed
// forward by 15 × the distance to the target (units per second), so a far sting flies further.
// It takes damage from the hero's attack volumes by their tags, and when its health runs out
// plays its death, raises the level's kill count once and switches its scene object off 3 s
// later. Its body collider may start as a trigger volume (it then flies through walls); it turns
// solid for good when it touches an object tagged "Border" or has recovered from a hit.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `attack` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, the clips. The agent starts with canMove off. The physics body must
// not be kinematic, or the lunge moves nothing; its damping decides how far a lunge carries.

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

class EnemyBee : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played when the sting begins.
    SoundClip sting;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // The target: sight, attack range and the lunge are measured to it; faced when stinging and
    // dying.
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
    // Seconds of scaled time between stopping to attack and the sting.
    float attackCooldown = 0.0f;
    // Attack range and length of the sight line, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the sting volume stays live.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the sting volume goes off, before the chase resumes.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts; the lunge pushes it.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine AfterDamaged runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // The sting's attack volume; active only during the sting (a sting cut short by a hit leaves
    // it on until a later sting ends).
    SceneObject* attack = nullptr;

    // The lunge: units per second of forward velocity added per distance unit to the target.
    static constexpr float kLungePerDistance = 15.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyBee>& f) {
        f("sound", &EnemyBee::sound);
        f("sting", &EnemyBee::sting);
        f("enemyhit", &EnemyBee::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemyBee::isColliderOnOff);
        f("blood", &EnemyBee::blood);
        f("player", &EnemyBee::player);
        f("rirer", &EnemyBee::rirer);
        f("isDamaged", &EnemyBee::isDamaged);
        f("isAttacking", &EnemyBee::isAttacking);
        f("isPlayerOnSight", &EnemyBee::isPlayerOnSight);
        f("isDead", &EnemyBee::isDead);
        f("attackCooldown", &EnemyBee::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemyBee::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemyBee::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemyBee::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemyBee::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemyBee::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemyBee::coll);
        f("rb", &EnemyBee::rb);
        f("coroAfterDamaged", &EnemyBee::coroAfterDamaged);
        f("isDeadTrigger", &EnemyBee::isDeadTrigger);
        f("attack", &EnemyBee::attack);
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
