#pragma once
// The companion's walk animation and facing: "MoveSpeed" 1 while she is farther than
// `standRadius` from her navigation target, and within it she idles turned toward the hero. The
// walking itself is her navigation agent's. Directors switch this behaviour off and on for
// cut-scenes.

#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class VezevadController : public Behaviour {
public:
    // Her animation controller, looked up when it starts.
    AnimationController* anim = nullptr;
    // The hero, whom she faces while she stands.
    SceneObject* rirer = nullptr;
    // Distance units from her navigation target within which she stands (the bound included).
    float standRadius = 2.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<VezevadController>& f) {
        f("anim", &VezevadController::anim);
        f("rirer", &VezevadController::rirer);
        f("standRadius", &VezevadController::standRadius).Require(AboveZero, "a distance above 0");
    }

private:
    // Her own; its target is her navigation target.
    NavigationTargetSetter* targetSetter = nullptr;
};

}  // namespace velmora
