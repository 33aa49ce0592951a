/*
 * Switches the colliders and visuals on its object to match the state a controller is playing,
 * polled at start and on each late frame.
 */
#include "platform/animation/AnimatedVolume.h"

#include "platform/animation/AnimationController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"

namespace velmora {

void AnimatedVolume::OnStart() { Apply(); }

void AnimatedVolume::OnLateFrame() { Apply(); }

bool AnimatedVolume::IsOn() const {
    return controller && !state.empty() && controller->CurrentState(layer).IsName(state);
}

void AnimatedVolume::Apply() {
    // SetEnabled runs just where the flag differs, so a frame without a change leaves the
    // components alone.
    const bool on = IsOn();
    for (const auto& b : Object().Behaviours())
        if (auto* collider = dynamic_cast<Collider*>(b.get()); collider && collider->IsEnabled() != on)
            collider->SetEnabled(on);
        else if (auto* look = dynamic_cast<Visual*>(b.get()); look && look->IsEnabled() != on)
            look->SetEnabled(on);
}

}  // namespace velmora
