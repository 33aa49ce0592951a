/*
 * Passes one registration call on to seven subsystems, each registering its own types; no guard
 * stands here, so a repeated call reaches every one of them again.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/effects/EffectTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/visual/VisualTypes.h"

namespace velmora {

void RegisterEngineTypes() {
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterEffectTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterVisualTypes();
}

}  // namespace velmora
