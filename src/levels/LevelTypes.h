#pragma once
// Registers the level folder's behaviours (the camera follower SmoothFollow, the arena's
// ArenaDirector) with the type registry. Calling it again does nothing.

namespace velmora {

void RegisterLevelTypes();

}  // namespace velmora
