#pragma once
// Registers the animation module's behaviours with the type registry.

namespace velmora {

void RegisterAnimationTypes();

}  // namespace velmora
