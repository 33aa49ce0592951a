#include "combat_objects/FloorTrap.h"

#include <glm/geometric.hpp>

#include "platform/scene/SceneObject.h"

namespace velmora {

namespace {

// The state of its animation controller in which the spikes are out.
constexpr const char* kSpikesUpState = "Up";

}  // namespace

void FloorTrap::OnStart() {
    anim = Object().Get<AnimationController>();
    area = Object().Get<NavigationArea>();
}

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

    // Walkers keep off it while it can strike: the last strike's spikes are still out for a
    // moment after the trap disarmed.
    if (area)
        area->SetEnabled(isPlayerOnSight || isFloorTrapUp || (anim && anim->CurrentState().IsName(kSpikesUpState)));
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
