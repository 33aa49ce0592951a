#pragma once
// The death of an ordinary enemy, as every kind has it: the death check after a hit, the death
// rule in the next frame, and the removal 3 s later. A kind's departures (whether the death is a
// kill, how the collider goes, what it puts away) come in as DeathSteps; a step that a kind puts
// in between (the geisha's dance, the archer's arrow, the spiderling's poison) stays in the kind,
// around DeathIsDue and Die.
//
// The rules read the kind's own fields of the template by name (`health`, `isDead`,
// `isDeadTrigger`, `coll`, `player`); its private parts come in as arguments.

#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

// Seconds of scaled time from the death rule to the enemy's object going inactive.
inline constexpr float kRemoval = 3.0f;

// How a kind's one-time death handling departs from the template's.
struct DeathSteps {
    // Raises GameControl::levelKillCount by 1 (the spiderling's death is no kill).
    bool countsKill = true;
    // Inverts the collider's enabled flag instead of disabling it: a collider that roll-through
    // had switched off at that moment comes back on and stays on, since the routines stop next.
    bool invertsCollider = false;
    // The weapon object to deactivate; none for the kinds without one.
    SceneObject* weapon = nullptr;
};

// DestroyObject: waits kRemoval, then deactivates `enemy`. Deactivated, not destroyed.
Routine DestroyObject(SceneObject& enemy);

// Death check, after every hit whether or not it took health: at 0 health or less the enemy is
// dead and stops at once; the rest of the death follows in the next per-frame step.
template <class Enemy>
void DeathCheck(Enemy& enemy, NavigationAgent& agent) {
    if (enemy.health <= 0.0f) {
        enemy.isDead = true;
        agent.canMove = false;
    }
}

// Death rule, the part of every frame: "IsDying" is set again while dead. True in the frame in
// which the one-time handling is due.
template <class Enemy>
bool DeathIsDue(const Enemy& enemy, AnimationController& anim) {
    if (!enemy.isDead) return false;
    anim.SetBool("IsDying", true);
    return !enemy.isDeadTrigger;
}

// The one-time handling once the kind has stopped its strike and faced its target: the kill
// count, the collider, every routine stopped, the agent halted and disabled, the weapon put
// away, DestroyObject started. Returns the removal's handle.
template <class Enemy>
RoutineHandle Die(Enemy& enemy, NavigationAgent& agent, const DeathSteps& steps) {
    if (steps.countsKill) ++GameControl::levelKillCount;
    enemy.coll->SetEnabled(steps.invertsCollider ? !enemy.coll->IsEnabled() : false);
    enemy.StopAllRoutines();
    agent.canMove = false;
    agent.SetEnabled(false);
    if (steps.weapon) steps.weapon->SetActive(false);
    const RoutineHandle removal = enemy.StartRoutine(DestroyObject(enemy.Object()));
    enemy.isDeadTrigger = true;
    return removal;
}

// Death rule as the template has it: "IsDying" while dead; once, the strike in `co` stops, the
// enemy faces its target and dies.
template <class Enemy>
void DeathRule(Enemy& enemy, AnimationController& anim, NavigationAgent& agent, RoutineHandle co,
               const DeathSteps& steps) {
    if (!DeathIsDue(enemy, anim)) return;
    enemy.StopRoutine(co);
    enemy.Object().LookAt(enemy.player->Position());
    Die(enemy, agent, steps);
}

}  // namespace velmora
