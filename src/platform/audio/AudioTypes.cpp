/*
 * Gives the registry the names under which a sound source and a music loop are known.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterAudioTypes() {
    TypeRegistry::Register<SoundSource>("SoundSource");
    TypeRegistry::Register<MusicLoop>("MusicLoop");
}

}  // namespace velmora
