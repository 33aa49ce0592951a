#pragma once
// Registers the companion's behaviours (VezevadController, VezevadStatus) with the type
// registry. Calling it again does nothing.

namespace velmora {

void RegisterCompanionTypes();

}  // namespace velmora
