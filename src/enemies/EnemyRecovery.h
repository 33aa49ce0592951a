#pragma once
// The hit stun of the enemy template: a hit taken once the target has been seen stops the
// strike under way and holds the enemy still for 2 s (AfterDamaged). Kinds that recover their
// own way (the wolf keeps moving, the bat recovers in 1 s, the bee turns solid, the archer puts
// its arrow away, the soldier drops its guard) keep their own AfterDamaged and still use the rule.
//
// The rules read the kind's own fields of the template by name (`isDamaged`,
// `coroAfterDamaged`, `isAttacking`); its private parts come in as arguments.

#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

// Seconds of scaled time of the hit recovery.
inline constexpr float kRecovery = 2.0f;

// Hit-stun rule: inside the damage window, start the recovery that `recover` makes (unless one
// runs) and stop the strike in `co`. A strike stopped so leaves `isAttacking` set until the
// recovery clears it.
template <class Enemy, class MakeRecovery>
void HitStunRule(Enemy& enemy, RoutineHandle co, MakeRecovery recover) {
    if (!enemy.isDamaged) return;
    if (!enemy.coroAfterDamaged) enemy.StartRoutine(recover());
    enemy.StopRoutine(co);
}

// AfterDamaged as template: held still with "MoveSpeed" 0 for kRecovery, then back to the chase.
template <class Enemy>
Routine AfterDamaged(Enemy& enemy, AnimationController& anim, NavigationAgent& agent) {
    enemy.coroAfterDamaged = true;
    agent.canMove = false;
    anim.SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    enemy.isAttacking = false;
    agent.canMove = true;
    anim.SetFloat("MoveSpeed", 1.0f);
    enemy.coroAfterDamaged = false;
}

}  // namespace velmora
