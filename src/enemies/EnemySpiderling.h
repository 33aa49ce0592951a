#pragma once
// A spiderling: an ordinary enemy with one weapon strike that, when it dies, leaves a poison
// object from the poison pool where it stood and does not count as a kill. A dead spiderling
// can be re-armed (SetObject) with 10 health and chases again at once. Everything else
// works as every ordinary enemy does: it stands still until its target comes within sight
// distance, chases it with its navigation agent, strikes when close enough, takes damage from
// the hero's attack volumes by their tags, and when its health runs out plays its death
// and switches its scene object off 3 s later.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, the clips. The agent starts with canMove off. A poison pool
// (ObjectPoolPoison) in the scene supplies the poison; without one, or with none free, it dies
// leaving nothing.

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

class EnemySpiderling : public Behaviour {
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
    // Health a re-armed spiderling starts with.
    static constexpr float kRearmedHealth = 10.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    // Re-arms a dead spiderling that has been moved and activated again (the third boss does):
    // agent on and walking, 10 health, collider on, every hit and death flag cleared. The
    // target stays seen, so it chases at once. Its pending removal, if the death's 3 s have not
    // run out yet, is called off.
    void SetObject();
    // Its health; 0 or less is dead.
    float GetHealth() const { return health; }

    static void Describe(Fields<EnemySpiderling>& f) {
        f("sound", &EnemySpiderling::sound);
        f("attack", &EnemySpiderling::attack);
        f("enemyhit", &EnemySpiderling::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemySpiderling::isColliderOnOff);
        f("player", &EnemySpiderling::player);
        f("rirer", &EnemySpiderling::rirer);
        f("isDamaged", &EnemySpiderling::isDamaged);
        f("weapon", &EnemySpiderling::weapon);
        f("isAttacking", &EnemySpiderling::isAttacking);
        f("isPlayerOnSight", &EnemySpiderling::isPlayerOnSight);
        f("isDead", &EnemySpiderling::isDead);
        f("attackCooldown", &EnemySpiderling::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemySpiderling::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemySpiderling::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemySpiderling::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemySpiderling::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemySpiderling::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemySpiderling::coll);
        f("rb", &EnemySpiderling::rb);
        f("coroAfterDamaged", &EnemySpiderling::coroAfterDamaged);
        f("isDeadTrigger", &EnemySpiderling::isDeadTrigger);
        f("blood", &EnemySpiderling::blood);
        f.Operation("SetObject", &EnemySpiderling::SetObject);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);
    // Places a free poison object from the pool where it stands and activates it.
    void LeavePoison();

    Routine Attack();

    // The last Attack started.
    RoutineHandle co;
    // The pending removal started by the death rule.
    RoutineHandle destroyCo;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
