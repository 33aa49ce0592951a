#pragma once
// A navigation target setter: keeps the navigation agent on its own scene object walking to
// `target`, moving the agent's destination to the target's position every frame. Disabled, or
// without a target, it leaves the destination where it last put it.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class Navigation;
class NavigationAgent;

class NavigationTargetSetter : public Behaviour {
public:
    // The scene object to walk to; may be changed at any time.
    SceneObject* target = nullptr;

    static void Describe(Fields<NavigationTargetSetter>& f);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class Navigation;

    // Navigation's frame, before the crowd moves.
    void Steer();

    Navigation* navigation = nullptr;
    NavigationAgent* agent = nullptr;  // on the same object
    bool missingAgentReported = false;
};

}  // namespace velmora
