#include "platform/audio/AudioTypes.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterAudioTypes() { TypeRegistry::Register<SoundSource>("SoundSource"); }

}  // namespace velmora
