#include "combat_objects/SetActiveOffStart.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

void SetActiveOffStart::OnStart() { StartRoutine(SetActiveFalse()); }

Routine SetActiveOffStart::SetActiveFalse() {
    co_await Wait(duration);  // seconds of scaled time
    Object().SetActive(false);
}

}  // namespace velmora
