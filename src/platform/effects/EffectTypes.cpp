/*
 * Makes ParticleEffect and Light known to TypeRegistry, each under a name equal to its class name.
 */
#include "platform/effects/EffectTypes.h"

#include "platform/effects/Light.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterEffectTypes() {
    TypeRegistry::Register<ParticleEffect>("ParticleEffect");
    TypeRegistry::Register<Light>("Light");
}

}  // namespace velmora
