#include "combat_objects/SetInactiveOverTime.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

void SetInactiveOverTime::OnStart() { isCoro = false; }

void SetInactiveOverTime::OnFrame() {
    if (!isCoro) StartRoutine(SetActive());
}

void SetInactiveOverTime::OnDeactivated() {
    // Disabling the behaviour alone leaves its routine running; only an inactive object ends it.
    if (!Object().IsActiveInScene()) isCoro = false;
}

Routine SetInactiveOverTime::SetActive() {
    isCoro = true;
    co_await Wait(time);  // seconds of scaled time
    Object().SetActive(false);
    isCoro = false;
}

}  // namespace velmora
