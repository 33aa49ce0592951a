#pragma once
// A katana samurai: an ordinary enemy that opens with a dash attack at half pace and, after it,
// walks slower (top speed 1.5) and strikes with a combo of two cuts, each pushing it forward by
// 5, with its own recovery (`finalAttackDuration`) after the second. A hit during the dash
// attack leaves it dashing, so its next strike is a dash attack again. Everything else
// works as every ordinary enemy does: it stands still until its target comes within sight
// distance, chases it with its navigation agent, strikes when close enough, takes damage from
// the hero's attack volumes by their tags, and when its health runs out plays its death,
// raises the level's kill count once and switches its scene object off 3 s later.
//
// Scene wiring: `player` (the target, normally also the NavigationTargetSetter's target),
// `rirer` (the hero), `weapon` (an inactive child with a tagged trigger volume and its own
// kinematic body), `blood`, the clips. The agent starts with canMove off. The physics body must
// not be kinematic, or the cuts' pushes move nothing. The agent's maxSpeed in the scene is its pace until the
// dash attack ends.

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

class EnemySamuraiKatana : public Behaviour {
public:
    // Its own, set when it starts.
    SoundSource* sound = nullptr;
    // Set as the source's clip and played at the dash and at each cut.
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
    // Seconds of scaled time between stopping to attack and the first cut.
    float attackCooldown = 0.0f;
    // Attack range, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays live after each strike's first 0.5 s.
    float attackDuration = 0.0f;
    // Seconds of scaled time between the first cut's weapon going off and the second cut.
    float nextAttackDuration = 0.0f;
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points.
    float health = 0.0f;
    // Its own body collider, set when it starts: the hero's attack volumes overlap it.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts; the dash and the cuts push it.
    PhysicsBody* rb = nullptr;
    // The hit-recovery routine AfterDamaged runs.
    bool coroAfterDamaged = false;
    // The one-time death handling has run.
    bool isDeadTrigger = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // The opening dash attack is still to come or under way.
    bool isDashing = false;
    // Seconds of scaled time of recovery after the second cut, before the chase resumes.
    float finalAttackDuration = 0.0f;

    // Seconds of scaled time from each cut's trigger until `attackDuration` begins.
    static constexpr float kStrikeLeadIn = 0.5f;
    // Velocity added along its forward axis at the dash and at each cut, distance units per second.
    static constexpr float kCutPush = 5.0f;
    // Seconds of scaled time from the dash to its weapon going live.
    static constexpr float kDashLeadIn = 0.4f;
    // The agent's top speed once the dash attack is over, distance units per second.
    static constexpr float kSpeedAfterDash = 1.5f;
    // "MoveSpeed" while it closes in for the dash attack.
    static constexpr float kDashMoveSpeed = 0.5f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemySamuraiKatana>& f) {
        f("sound", &EnemySamuraiKatana::sound);
        f("attack", &EnemySamuraiKatana::attack);
        f("enemyhit", &EnemySamuraiKatana::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("isColliderOnOff", &EnemySamuraiKatana::isColliderOnOff);
        f("player", &EnemySamuraiKatana::player);
        f("rirer", &EnemySamuraiKatana::rirer);
        f("isDamaged", &EnemySamuraiKatana::isDamaged);
        f("weapon", &EnemySamuraiKatana::weapon);
        f("isAttacking", &EnemySamuraiKatana::isAttacking);
        f("isPlayerOnSight", &EnemySamuraiKatana::isPlayerOnSight);
        f("isDead", &EnemySamuraiKatana::isDead);
        f("attackCooldown", &EnemySamuraiKatana::attackCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("attackRadius", &EnemySamuraiKatana::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &EnemySamuraiKatana::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &EnemySamuraiKatana::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("aggroDist", &EnemySamuraiKatana::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &EnemySamuraiKatana::health).Require(AboveZero, "hit points above 0");
        f("coll", &EnemySamuraiKatana::coll);
        f("rb", &EnemySamuraiKatana::rb);
        f("coroAfterDamaged", &EnemySamuraiKatana::coroAfterDamaged);
        f("isDeadTrigger", &EnemySamuraiKatana::isDeadTrigger);
        f("blood", &EnemySamuraiKatana::blood);
        f("isDashing", &EnemySamuraiKatana::isDashing);
        f("finalAttackDuration", &EnemySamuraiKatana::finalAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
    }

private:
    // The reference check of every callback (EnemyReferencesPresent).
    bool ReferencesPresent();
    void SetCanMove(bool value);
    // A cut: fire `trigger`, push forward, play the strike sound, weapon live.
    void Cut(const char* trigger);

    Routine DashAttack();
    Routine Attack();

    // The last Attack or DashAttack started.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
