#include "combat_objects/FloorTrap.h"

#include <glm/geometric.hpp>

#include "platform/scene/SceneObject.h"

namespace velmora {

void FloorTrap::OnStart() { anim = Object().Get<AnimationController>(); }

void FloorTrap::OnFrame() {
    // A trap placed without its hero is a fault of the scene; it stays still.
    if (!player) return;
    const float d = glm::distance(Object().Position(), player->Position());
    if (d <= kArmDistance && !isPlayerOnSight) isPlayerOnSight = true;
    if (d >= kDisarmDistance) {
        // A pending strike still happens at the end of its wait; no new one starts.
        isPlayerOnSight = false;
    } else if (isPlayerOnSight && !isFloorTrapUp) {
        StartRoutine(FloorTrapUp());
    }
}

void FloorTrap::OnDeactivated() {
    // Disabling the behaviour alone leaves its routines running; only an inactive object ends them.
    if (!Object().IsActiveInScene()) isFloorTrapUp = false;
}

Routine FloorTrap::FloorTrapUp() {
    isFloorTrapUp = true;
    co_await Wait(cooldown);  // seconds of scaled time
    if (anim) anim->SetTrigger("FloorTrapUp");
    isFloorTrapUp = false;
}

}  // namespace velmora
