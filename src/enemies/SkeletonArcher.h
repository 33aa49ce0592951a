#pragma once
// The skeleton archer: an enemy that, once close enough, draws an arrow (shown in its hand) and
// sends a pooled arrow strike to where its target stands when it lets go. Otherwise it sees,
// chases, takes hits, recovers, rolls through and dies as every ordinary enemy does. It has no
// weapon volume and no strike sound.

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

class SkeletonArcher : public Behaviour {
public:
    // Its own sound source, looked up when it starts.
    SoundSource* sound = nullptr;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The roll-through routine runs (its collider is off).
    bool isColliderOnOff = false;
    // The target: sight and shooting range are measured to it; the arrow strikes where it stands.
    SceneObject* player = nullptr;
    // The hero; only the roll-through rule uses it.
    SceneObject* rirer = nullptr;
    // Inside the 0.2 s damage window after a hit took health.
    bool isDamaged = false;
    // A shot holds it.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // The arrow shown in its hand while it draws.
    SceneObject* arrow = nullptr;
    // Seconds of scaled time from stopping to the draw.
    float attackCooldown = 0.0f;
    // Shooting range, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time of the draw, until the arrow is sent.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the shot.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    float health = 0.0f;
    // Its own body collider, looked up when it starts.
    Collider* coll = nullptr;
    // Its own physics body, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // 3 particles at every hit.
    ParticleEffect* blood = nullptr;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<SkeletonArcher>& f) {
        f("sound", &SkeletonArcher::sound);
        f("enemyhit", &SkeletonArcher::enemyhit).Require(ListOf<3>, "a list of 3 hit clips");
        f("isColliderOnOff", &SkeletonArcher::isColliderOnOff);
        f("player", &SkeletonArcher::player);
        f("rirer", &SkeletonArcher::rirer);
        f("isDamaged", &SkeletonArcher::isDamaged);
        f("isAttacking", &SkeletonArcher::isAttacking);
        f("isPlayerOnSight", &SkeletonArcher::isPlayerOnSight);
        f("isDead", &SkeletonArcher::isDead);
        f("arrow", &SkeletonArcher::arrow);
        f("attackCooldown", &SkeletonArcher::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &SkeletonArcher::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &SkeletonArcher::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &SkeletonArcher::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &SkeletonArcher::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &SkeletonArcher::health).Require(AboveZero, "hit points above 0");
        f("coll", &SkeletonArcher::coll);
        f("rb", &SkeletonArcher::rb);
        f("coroAfterDamaged", &SkeletonArcher::coroAfterDamaged);
        f("isDeadTrigger", &SkeletonArcher::isDeadTrigger);
        f("blood", &SkeletonArcher::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);
    void FaceTarget();

    Routine Attack();
    Routine AfterDamaged();

    // The last Attack.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
};

}  // namespace velmora
