#pragma once
// Registers the engine's own behaviours (widgets, sound sources, animation controllers) with
// the type registry. The engine calls it when it starts; calling it again does nothing.

namespace velmora {

void RegisterEngineTypes();

}  // namespace velmora
