#pragma once
// Roll-through, as every kind has it: while the hero rolls close by, the enemy's collider goes
// off for a moment, so that he rolls through it and its hits on him find nothing to overlap.
//
// The rule reads the kind's own fields of the template by name (`rirer`, `isDead`,
// `isColliderOnOff`, `coll`).

#include "enemies/EnemyDistance.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

// Distance units from the hero within which his roll switches the collider off.
inline constexpr float kRollThroughDistance = 3.0f;
// Seconds of scaled time the collider stays off.
inline constexpr float kRollThroughTime = 0.5f;

// True while the hero rolls within kRollThroughDistance of a live enemy whose collider is on.
bool RollsThrough(float toHero, bool isDead, bool isColliderOnOff);

// ColliderOnOff: `coll` off for kRollThroughTime, with `isColliderOnOff` set meanwhile.
Routine ColliderOnOff(Collider& coll, bool& isColliderOnOff);

// Roll-through rule.
template <class Enemy>
void RollThroughRule(Enemy& enemy) {
    if (RollsThrough(DistanceBetween(enemy.Object(), *enemy.rirer), enemy.isDead, enemy.isColliderOnOff))
        enemy.StartRoutine(ColliderOnOff(*enemy.coll, enemy.isColliderOnOff));
}

}  // namespace velmora
