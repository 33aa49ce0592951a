/*
 * Tests whether the hero's roll opens an enemy's collider, and runs the timed switch-off.
 */
#include "enemies/EnemyRollThrough.h"

#include "hero/PlayerController.h"

namespace velmora {

bool RollsThrough(float toHero, bool isDead, bool isColliderOnOff) {
    return toHero <= kRollThroughDistance && PlayerController::isRolling && !isDead && !isColliderOnOff;
}

Routine ColliderOnOff(Collider& coll, bool& isColliderOnOff) {
    // Set before the wait, so RollsThrough refuses a second routine meanwhile.
    isColliderOnOff = true;
    coll.SetEnabled(false);
    co_await Wait(kRollThroughTime);
    coll.SetEnabled(true);
    isColliderOnOff = false;
}

}  // namespace velmora
