/*
 * Passes a target object's position to the navigation agent on the same object each time Steer
 * runs, between joining Navigation on activation and leaving it on deactivation.
 */
#include "platform/navigation/NavigationTargetSetter.h"

#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void NavigationTargetSetter::Describe(Fields<NavigationTargetSetter>& f) {
    f("target", &NavigationTargetSetter::target);
}

void NavigationTargetSetter::OnActivated() {
    navigation = &GetScene().System<Navigation>();
    navigation->Join(*this);
}

void NavigationTargetSetter::OnDeactivated() {
    if (navigation) navigation->Leave(*this);
    navigation = nullptr;
}

void NavigationTargetSetter::Steer() {
    if (!target) return;
    // Looked up on first need and then kept; while none is found, each call tries again.
    if (!agent) agent = Object().Get<NavigationAgent>();
    if (!agent) {
        if (!missingAgentReported)
            Log::Error("navigation target setter on '" + Object().Path() + "' has no navigation agent on its object");
        // Limits the error to one per setter, as Steer runs every frame.
        missingAgentReported = true;
        return;
    }
    agent->SetDestination(target->Position());
}

}  // namespace velmora
