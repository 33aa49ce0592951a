#pragma once
// The soul: the template enemy whose weapon goes live `attackAnimationDuration` after its
// "Attack" trigger, for `attackDuration`. A hit while it strikes silences its sound source, and
// its death inverts the collider's flag. Its weapon volume carries "EnemySoulAttack", which
// hurts for as long as the hero or the companion stands in it.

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

class EnemySoul : public Behaviour {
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
    // Seconds of scaled time the weapon stays live.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the weapon goes off, before the chase resumes.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Seconds of scaled time from the "Attack" trigger to the weapon going live.
    float attackAnimationDuration = 0.0f;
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

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemySoul>& f) {
        f("sound", &EnemySoul::sound);
        f("attack", &EnemySoul::attack);
        f("enemyhit", &EnemySoul::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemySoul::isColliderOnOff);
        f("player", &EnemySoul::player);
        f("rirer", &EnemySoul::rirer);
        f("isDamaged", &EnemySoul::isDamaged);
        f("weapon", &EnemySoul::weapon);
        f("isAttacking", &EnemySoul::isAttacking);
        f("isPlayerOnSight", &EnemySoul::isPlayerOnSight);
        f("isDead", &EnemySoul::isDead);
        f("attackCooldown", &EnemySoul::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemySoul::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemySoul::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemySoul::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemySoul::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemySoul::health).Require(AboveZero, "hit points above 0");
        f("attackAnimationDuration", &EnemySoul::attackAnimationDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("coll", &EnemySoul::coll);
        f("rb", &EnemySoul::rb);
        f("coroAfterDamaged", &EnemySoul::coroAfterDamaged);
        f("isDeadTrigger", &EnemySoul::isDeadTrigger);
        f("blood", &EnemySoul::blood);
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
