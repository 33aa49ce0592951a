#pragma once
// An interact spot: while the hero (tag "Player") is in its trigger volume, `interactButton` is
// shown. An interaction — GameControl.isInteracting, true for 0.3 s after the interact button
// was pressed — uses up every active spot of the scene, the one the hero stands in or not:
// each hides its button and deactivates its own scene object.
//
// The button's press must reach the scene's GameControl: a scene that places the
// interact_zone prefab sets the binding in its own terms, e.g.
//   "set": {"InteractButton/Button.onClick": [{"object": "GameControl", "call": "Interact"}]}
// where "GameControl" is the path of the scene's object carrying GameControl.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SetActiveOnStay : public Behaviour {
public:
    // The on-screen interact button.
    SceneObject* interactButton = nullptr;

    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;
    void OnOverlapEnd(SceneObject& other) override;

    static void Describe(Fields<SetActiveOnStay>& f) { f("interactButton", &SetActiveOnStay::interactButton); }
};

}  // namespace velmora
