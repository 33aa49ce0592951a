/*
 * Turns the activation of a behaviour into a music request under its own id, and deactivation into
 * its end.
 */
#include "platform/audio/MusicLoop.h"

#include "platform/audio/Audio.h"

namespace velmora {
namespace {

std::uint32_t nextId = 1;

}  // namespace

MusicLoop::MusicLoop() : id(nextId++) {}

void MusicLoop::OnActivated() { Audio::PlayMusic(id, clip, volume); }

void MusicLoop::OnDeactivated() { Audio::StopMusic(id); }

}  // namespace velmora
