#pragma once

namespace velmora {

// Registers ParticleEffect and Light.
void RegisterEffectTypes();

}  // namespace velmora
