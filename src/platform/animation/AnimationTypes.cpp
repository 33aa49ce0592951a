/*
 * Registers the controller, the clip player and the animated volume under their class names, so
 * that each can be found by that text.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimatedVolume.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterAnimationTypes() {
    TypeRegistry::Register<AnimationController>("AnimationController");
    TypeRegistry::Register<ClipPlayer>("ClipPlayer");
    TypeRegistry::Register<AnimatedVolume>("AnimatedVolume");
}

}  // namespace velmora
