#pragma once
// Registers the navigation behaviours (agents, target setters, mesh settings, areas) with the type
// registry under the names scene files use. Calling it again does nothing.

namespace velmora {

void RegisterNavigationTypes();

}  // namespace velmora
