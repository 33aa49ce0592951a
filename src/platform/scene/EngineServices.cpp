// The engine's services that outlive scenes: the SDK stand-ins and the input frame.
#include "platform/scene/Engine.h"

namespace velmora {

void Engine::CreateServices() {}
void Engine::DestroyServices() {}
void Engine::UpdateServices(float) {}
void Engine::EndInputFrame() {}
void Engine::OpenLink(const std::string&) {}

}  // namespace velmora
