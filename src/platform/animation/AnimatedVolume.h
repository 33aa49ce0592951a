#pragma once
// Stands in for a clip that swings a volume through the scene (a floor trap's spikes, a
// swinging blade): our clips carry no transforms, so the colliders and the look on this
// behaviour's own object are enabled exactly while a layer of `controller` plays `state`, and
// disabled otherwise. It reads the controller in the late frame, after the animation system has moved
// it: a state entered in a frame arms the volume for the next physics step, and leaving the
// state disarms it again (a pair ended that way reports no end).
//
// Put the colliders' own "enabled" to false in the scene so that the volume is also off in the
// first physics step, before this behaviour has looked at the controller.

#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class AnimatedVolume : public Behaviour {
public:
    // The controller whose state moves the volume; without one the volume stays off.
    AnimationController* controller = nullptr;
    // The state during which the volume is on ("Up").
    std::string state;
    // The controller's layer that plays `state`.
    int layer = 0;

    void OnStart() override;
    void OnLateFrame() override;

    // The controller plays `state` now.
    bool IsOn() const;

    static void Describe(Fields<AnimatedVolume>& f) {
        f("controller", &AnimatedVolume::controller);
        f("state", &AnimatedVolume::state);
        f("layer", &AnimatedVolume::layer).Require(ZeroOrMore, "a layer index of 0 or more");
    }

private:
    void Apply();
};

}  // namespace velmora
