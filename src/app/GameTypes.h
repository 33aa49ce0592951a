#pragma once
// The game's behaviours, registered by the names the scene files use, and the one helper that
// puts every global back to its start value. Both name every game folder, so they sit here at
// the top, above the folders they gather.

namespace velmora {

void RegisterGameTypes();
// Every global of every owner class back to its start value (tests start from here).
void ResetGameGlobals();

}  // namespace velmora
