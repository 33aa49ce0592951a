#pragma once
// Start-up, sight and strike of the enemy template, as the kinds share them: idle until the
// target comes within sight distance, then chased for good, and a strike whenever it is within
// attack range. ChaseRules puts the template's per-frame rules 1 to 3 together for the kinds
// that keep all of them; the others call the single rules around their own.
//
// The rules read the kind's own fields of the template by name (`coll`, `sound`, `rb`, `player`,
// `aggroDist`, `attackRadius`, `isPlayerOnSight`, `isAttacking`, `isDamaged`, `isDead`); its
// private parts (animation controller, agent, the handle of its last strike) come in as
// arguments, and its routines through the functions that make them.

#include "enemies/EnemyDistance.h"
#include "enemies/EnemyRecovery.h"
#include "enemies/EnemyRollThrough.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

// Looks up the parts every kind drives on its own scene object.
template <class Enemy>
void FindOwnParts(Enemy& enemy, AnimationController*& anim, NavigationAgent*& agent) {
    const SceneObject& self = enemy.Object();
    enemy.coll = self.Get<Collider>();
    enemy.sound = self.Get<SoundSource>();
    anim = self.Get<AnimationController>();
    enemy.rb = self.Get<PhysicsBody>();
    agent = self.Get<NavigationAgent>();
}

// Start-up as template, past the reference check: idle, "MoveSpeed" 0. The agent is left alone:
// the scene starts it with canMove off, and the sight rule switches it on.
template <class Enemy>
void StartIdle(Enemy& enemy, AnimationController& anim) {
    enemy.isAttacking = false;
    enemy.isPlayerOnSight = false;
    anim.SetFloat("MoveSpeed", 0.0f);
}

// Sight rule: once the target is within `aggroDist` of the live enemy it is seen and chased,
// however far it goes afterwards.
template <class Enemy>
void SightRule(Enemy& enemy, AnimationController& anim, NavigationAgent& agent, float toTarget) {
    if (toTarget <= enemy.aggroDist && !enemy.isPlayerOnSight && !enemy.isDead) {
        enemy.isPlayerOnSight = true;
        anim.SetFloat("MoveSpeed", 1.0f);
        agent.canMove = true;
    }
}

// Attack-start rule: within `attackRadius`, alive, not striking and outside the damage window,
// the enemy stops ("MoveSpeed" 0) and starts the strike that `attack` makes, its handle in `co`.
template <class Enemy, class MakeAttack>
void AttackStartRule(Enemy& enemy, AnimationController& anim, RoutineHandle& co, float toTarget, MakeAttack attack) {
    if (toTarget <= enemy.attackRadius && !enemy.isDead && !enemy.isAttacking && !enemy.isDamaged) {
        anim.SetFloat("MoveSpeed", 0.0f);
        co = enemy.StartRoutine(attack());
    }
}

// Per-frame rules 1 to 3 as template: roll-through, sight and, once the target has been seen,
// attack start and hit stun. `attack` and `recover` make the kind's Attack and AfterDamaged.
template <class Enemy, class MakeAttack, class MakeRecovery>
void ChaseRules(Enemy& enemy, AnimationController& anim, NavigationAgent& agent, RoutineHandle& co, MakeAttack attack,
                MakeRecovery recover) {
    const float toTarget = DistanceBetween(enemy.Object(), *enemy.player);
    RollThroughRule(enemy);
    SightRule(enemy, anim, agent, toTarget);
    if (!enemy.isPlayerOnSight) return;
    AttackStartRule(enemy, anim, co, toTarget, attack);
    HitStunRule(enemy, co, recover);
}

}  // namespace velmora
