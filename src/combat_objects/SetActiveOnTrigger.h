#pragma once
// A one-use zone: when its trigger volume first meets the hero (tag "Player") it activates
// `objectSetActive` and deactivates its own scene object.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SetActiveOnTrigger : public Behaviour {
public:
    // The scene object switched on.
    SceneObject* objectSetActive = nullptr;

    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<SetActiveOnTrigger>& f) { f("objectSetActive", &SetActiveOnTrigger::objectSetActive); }
};

}  // namespace velmora
