#pragma once
// A spear samurai: an ordinary enemy whose strike is a combo of three thrusts, each pushing it
// forward by 10, with its own recovery (`finalAttackDuration`) after the third. Everything else
// works as every ordinary enemy does: it stands still until its target comes within sight
// distance, chases it with its navigation agent, strikes when close enough, takes damage from
// the hero's attack volumes by their tags, and when its health runs out plays its death,
// raises the level's kill count once and switches its scene object off 3 s later.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, the clips. The agent starts with canMove off. The physics body must
// not be kinematic, or the thrusts' pushes move nothing.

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

class EnemySamuraiSpear : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played at each thrust.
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
    // The weapon object with the attack volume; active only during a thrust.
    SceneObject* weapon = nullptr;
    // An Attack routine holds the enemy.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time between stopping to attack and the first thrust.
    float attackCooldown = 0.0f;
    // Attack range, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays live after each thrust's first 0.5 s.
    float attackDuration = 0.0f;
    // Seconds of scaled time between one thrust's weapon going off and the next thrust.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts; the thrusts push it.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine AfterDamaged runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // Seconds of scaled time of recovery after the third thrust, before the chase resumes.
    float finalAttackDuration = 0.0f;

    // Seconds of scaled time from each thrust's trigger until `attackDuration` begins.
    static constexpr float kStrikeLeadIn = 0.5f;
    // Velocity added along its forward axis at each thrust, distance units per second.
    static constexpr float kThrustPush = 10.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemySamuraiSpear>& f) {
        f("sound", &EnemySamuraiSpear::sound);
        f("attack", &EnemySamuraiSpear::attack);
        f("enemyhit", &EnemySamuraiSpear::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemySamuraiSpear::isColliderOnOff);
        f("player", &EnemySamuraiSpear::player);
        f("rirer", &EnemySamuraiSpear::rirer);
        f("isDamaged", &EnemySamuraiSpear::isDamaged);
        f("weapon", &EnemySamuraiSpear::weapon);
        f("isAttacking", &EnemySamuraiSpear::isAttacking);
        f("isPlayerOnSight", &EnemySamuraiSpear::isPlayerOnSight);
        f("isDead", &EnemySamuraiSpear::isDead);
        f("attackCooldown", &EnemySamuraiSpear::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemySamuraiSpear::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemySamuraiSpear::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemySamuraiSpear::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemySamuraiSpear::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemySamuraiSpear::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemySamuraiSpear::coll);
        f("rb", &EnemySamuraiSpear::rb);
        f("coroAfterDamaged", &EnemySamuraiSpear::coroAfterDamaged);
        f("isDeadTrigger", &EnemySamuraiSpear::isDeadTrigger);
        f("blood", &EnemySamuraiSpear::blood);
        f("finalAttackDuration", &EnemySamuraiSpear::finalAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);
    // A thrust: fire `trigger`, push forward, play the strike sound, weapon live.
    void Thrust(const char* trigger);

    Routine Attack();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
