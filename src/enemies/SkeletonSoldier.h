#pragma once
// The skeleton soldier: an enemy that raises its guard while the hero stands in its front
// detector, blocks sword hits from the front, and strikes only from its guard, lunging forward as
// it swings. Otherwise it sees, chases, takes hits, recovers, rolls through and dies as every
// ordinary enemy does.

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

class PlayerDetector;
struct HeroHit;

class SkeletonSoldier : public Behaviour {
public:
    // Its own sound source, looked up when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played when the weapon comes out.
    SoundClip attack;
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // Played when a sword hit is blocked.
    SoundClip block;
    // The roll-through routine runs (its collider is off).
    bool isColliderOnOff = false;
    // The guard is up.
    bool isBlocking = false;
    // The object in front of the soldier that carries its PlayerDetector.
    SceneObject* playerDetector = nullptr;
    // Seconds of scaled time the guard stays up after the hero has left the detector.
    float blockingCooldown = 0.0f;
    // The guard-drop routine runs.
    bool isBlockingCoroutine = false;
    // The target: sight and strike range are measured to it; it faces it to guard and strike.
    SceneObject* player = nullptr;
    // The hero; only the roll-through rule uses it.
    SceneObject* rirer = nullptr;
    // Inside the 0.2 s damage window after a hit took health.
    bool isDamaged = false;
    // The weapon object with its attack volume; active only during a strike.
    SceneObject* weapon = nullptr;
    // A strike holds it.
    bool isAttacking = false;
    // The target has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Seconds of scaled time from the start of a strike to its swing.
    float attackCooldown = 0.0f;
    // Strike range, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays out.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after the weapon goes in.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    float health = 0.0f;
    // Its own body collider, looked up when it starts.
    Collider* coll = nullptr;
    // Its own physics body, looked up when it starts; the swing pushes it.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // 3 particles at every hit that is not blocked.
    ParticleEffect* blood = nullptr;

    // Seconds of scaled time from the "Attack" trigger to the weapon coming out.
    static constexpr float kSwingLeadIn = 0.5f;
    // Units per second added along its forward when it swings.
    static constexpr float kLungeSpeed = 10.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<SkeletonSoldier>& f) {
        f("sound", &SkeletonSoldier::sound);
        f("attack", &SkeletonSoldier::attack);
        f("enemyhit", &SkeletonSoldier::enemyhit).Require(ListOf<3>, "a list of 3 hit clips");
        f("block", &SkeletonSoldier::block);
        f("isColliderOnOff", &SkeletonSoldier::isColliderOnOff);
        f("isBlocking", &SkeletonSoldier::isBlocking);
        f("playerDetector", &SkeletonSoldier::playerDetector);
        f("blockingCooldown", &SkeletonSoldier::blockingCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("isBlockingCoroutine", &SkeletonSoldier::isBlockingCoroutine);
        f("player", &SkeletonSoldier::player);
        f("rirer", &SkeletonSoldier::rirer);
        f("isDamaged", &SkeletonSoldier::isDamaged);
        f("weapon", &SkeletonSoldier::weapon);
        f("isAttacking", &SkeletonSoldier::isAttacking);
        f("isPlayerOnSight", &SkeletonSoldier::isPlayerOnSight);
        f("isDead", &SkeletonSoldier::isDead);
        f("attackCooldown", &SkeletonSoldier::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &SkeletonSoldier::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &SkeletonSoldier::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &SkeletonSoldier::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &SkeletonSoldier::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &SkeletonSoldier::health).Require(AboveZero, "hit points above 0");
        f("coll", &SkeletonSoldier::coll);
        f("rb", &SkeletonSoldier::rb);
        f("coroAfterDamaged", &SkeletonSoldier::coroAfterDamaged);
        f("isDeadTrigger", &SkeletonSoldier::isDeadTrigger);
        f("blood", &SkeletonSoldier::blood);
    }

private:
    // The reference check of every callback (EnemyReferencesPresent), the detector looked up
    // afresh on `playerDetector`.
    bool ReferencesPresent();
    // The detector's isInFront.
    bool IsInFront();
    void SwordHit(const HeroHit& hit);
    void SetCanMove(bool value);

    Routine Attack();
    Routine StopBlocking();
    Routine AfterDamaged();

    // The last Attack and the last StopBlocking.
    RoutineHandle co;
    RoutineHandle co1;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    PlayerDetector* detector = nullptr;
};

}  // namespace velmora
