/*
 * Shows hits on an object's look and times the window in which further hits take no health.
 */
#include "enemies/EnemyDamage.h"

#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"

namespace velmora {

void ShowHitTaken(SceneObject& object, float healthBefore, float healthAfter) {
    Visual* look = object.Get<Visual>();
    if (!look) return;
    look->hitFlash.Strike();
    look->healthShown.Show(healthBefore, healthAfter);
}

void FlashHit(SceneObject& object) {
    if (Visual* look = object.Get<Visual>()) look->hitFlash.Strike();
}

// Holds a reference to the caller's flag across the wait, so the flag's owner must outlive the
// routine.
Routine DamageWindow(bool& isDamaged, SceneObject* weapon) {
    isDamaged = true;
    if (weapon) weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

}  // namespace velmora
