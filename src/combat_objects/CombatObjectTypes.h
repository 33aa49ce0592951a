#pragma once
// Registers the combat-object behaviours (hazards and scene switches) with the type registry
// under the names scene files use. Calling it again does nothing.

namespace velmora {

void RegisterCombatObjectTypes();

}  // namespace velmora
