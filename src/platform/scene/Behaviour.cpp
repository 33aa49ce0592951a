/*
 * Passes a behaviour's enabling and its routines on to the scene that holds its object. The
 * behaviour keeps the flags, and the scene's scheduler runs the routines. Starting or stopping a
 * routine needs an attached object, while the enabled flag can be set without one.
 */
#include "platform/scene/Behaviour.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

Scene& Behaviour::GetScene() const { return object->GetScene(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled && !destroyed && object && object->IsActiveInScene(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!object || !created) return;
    // Reports the combined state, not the flag: enabling on an inactive object still reports
    // false.
    object->GetScene().BehaviourLive(*this, IsActiveAndEnabled());
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!object->IsActiveInScene() || destroyed) {
        // Routines end with their object's deactivation; one started on an inactive object
        // would never run.
        Log::Warning("routine not started: '" + object->Path() + "' is not active");
        return {};
    }
    return object->GetScene().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { object->GetScene().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { object->GetScene().Routines().StopAll(*this); }

}  // namespace velmora
