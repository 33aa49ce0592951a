#pragma once
// Registers the audio module's behaviours with the type registry.

namespace velmora {

void RegisterAudioTypes();

}  // namespace velmora
