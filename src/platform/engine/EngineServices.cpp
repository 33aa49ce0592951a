// The engine's services that outlive scenes: the SDK stand-ins, links and the input frame.
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Advertising.h"
#include "platform/services/AppOpenAdManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/ScreenNotice.h"

namespace velmora {

void Engine::CreateServices() {
    Advertising::ResetShared(settings.services);
    GameServices::ResetShared(settings.services, settings.saveDir);
    LinkOpener::Shared().SetLaunchEnabled(settings.launchLinks);
    LinkOpener::Shared().Calls().Clear();
    Input::Reset();
    ScreenNotice::Clear();
    // Silent until a window brings the mixer; it still knows clip lengths and records plays.
    Audio::Reset();
    Audio::UseSilentBackend(settings.dataDir);
}

void Engine::DestroyServices() { Input::Reset(); }

void Engine::UpdateServices(float seconds) {
    Advertising::Shared().Update(seconds);
    GameServices::Shared().Update(seconds);
}

void Engine::EndInputFrame() { Input::EndFrame(); }

void Engine::OpenLink(const std::string& url) { LinkOpener::Shared().Open(url); }

Advertising& Engine::Ads() { return Advertising::Shared(); }
GameServices& Engine::Services() { return GameServices::Shared(); }
LinkOpener& Engine::Links() { return LinkOpener::Shared(); }

}  // namespace velmora
