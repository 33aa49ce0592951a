#pragma once
// Registers the hero's behaviours (PlayerController, PlayerStatus, PlayerAttackSpawner,
// AnimationDurationChecker) with the type registry, with the range checks of their scene
// values. Calling it again does nothing.

namespace velmora {

void RegisterHeroTypes();

}  // namespace velmora
