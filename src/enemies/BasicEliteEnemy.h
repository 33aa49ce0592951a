#pragma once
// The elite of the template enemy: never flinches. Its strike starts even inside its damage
// window, nothing but death interrupts it, a sword hit never fires "Damaged", and its death
// inverts the collider's flag. Its weapon volume is tagged "EnemyEliteAttack" in the scene.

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

class BasicEliteEnemy : public Behaviour {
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
    // Seconds of scaled time between stopping and the "Attack" trigger.
    float beforeAttackDuration = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts.
    PhysicsBody* rb = nullptr;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<BasicEliteEnemy>& f) {
        f("sound", &BasicEliteEnemy::sound);
        f("attack", &BasicEliteEnemy::attack);
        f("enemyhit", &BasicEliteEnemy::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &BasicEliteEnemy::isColliderOnOff);
        f("player", &BasicEliteEnemy::player);
        f("rirer", &BasicEliteEnemy::rirer);
        f("isDamaged", &BasicEliteEnemy::isDamaged);
        f("weapon", &BasicEliteEnemy::weapon);
        f("isAttacking", &BasicEliteEnemy::isAttacking);
        f("isPlayerOnSight", &BasicEliteEnemy::isPlayerOnSight);
        f("isDead", &BasicEliteEnemy::isDead);
        f("attackCooldown", &BasicEliteEnemy::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &BasicEliteEnemy::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &BasicEliteEnemy::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &BasicEliteEnemy::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &BasicEliteEnemy::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &BasicEliteEnemy::health).Require(AboveZero, "hit points above 0");
        f("beforeAttackDuration", &BasicEliteEnemy::beforeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("coll", &BasicEliteEnemy::coll);
        f("rb", &BasicEliteEnemy::rb);
        f("isDeadTrigger", &BasicEliteEnemy::isDeadTrigger);
        f("blood", &BasicEliteEnemy::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void TakeSwordHit(const HeroHit& hit);
    void SetCanMove(bool value);

    Routine Attack();

    // The last Attack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
