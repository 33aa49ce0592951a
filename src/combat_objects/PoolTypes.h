#pragma once
// Registers the pools and the projectile and summoned-attack behaviours with the type
// registry under the names scene files use. Calling it again does nothing.

namespace velmora {

void RegisterPoolTypes();

// Clears every pool's SharedInstance global.
void ResetPoolGlobals();

}  // namespace velmora
