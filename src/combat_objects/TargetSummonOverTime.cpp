#include "combat_objects/TargetSummonOverTime.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

void TargetSummonOverTime::OnStart() { isCoro = false; }

void TargetSummonOverTime::OnFrame() {
    if (!isCoro) StartRoutine(SummonAttack());
}

void TargetSummonOverTime::OnDeactivated() {
    // Switched off by someone else mid-strike, the routine ends at its wait: leave the copy as
    // its last step would (part off, flag clear), so that the next activation warns first again.
    if (Object().IsActiveInScene() || !isCoro) return;
    if (enemyAttack != nullptr) enemyAttack->SetActive(false);
    isCoro = false;
}

Routine TargetSummonOverTime::SummonAttack() {
    // 1. Only the warning marker shows.
    isCoro = true;
    co_await Wait(alertDuration);  // seconds of scaled time

    // 2.
    enemyAttack->SetActive(true);
    co_await Wait(spawnDuration);

    // 3.
    enemyAttack->SetActive(false);
    Object().SetActive(false);
    isCoro = false;
}

}  // namespace velmora
