#include "app/IconRun.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "platform/log/Log.h"
#include "render/IconPainter.h"
#include "render/Screenshot.h"

namespace velmora {

int RunRenderIcon(const Options& options) {
    WindowSettings settings;
    settings.width = settings.height = 64;  // never shown: the icon is drawn offscreen
    settings.vsync = false;
    settings.resizable = false;
    settings.title = "Velmora icon";
    // SDL's offscreen video driver makes a GL context through EGL with no display at all, so
    // that icons can be drawn on a build machine; SDL_VIDEODRIVER, when set, still chooses.
    // Where that driver has no GL, the usual one opens a small window for a moment.
    std::string error;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<GameWindow> window = GameWindow::Open(settings, error);
    if (!window) {
        const std::string offscreenError = error;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        error.clear();
        window = GameWindow::Open(settings, error);
        if (!window) {
            Log::Error("cannot draw the icon: " + offscreenError + "; " + error);
            return 1;
        }
    }
    IconPainter painter;
    RgbaImage icon;
    if (!painter.Init(error) || !painter.Paint(options.iconSize, icon, error) ||
        !WritePng(icon, options.iconFile, error)) {
        Log::Error("cannot draw the icon: " + error);
        return 1;
    }
    Log::Info("icon of " + std::to_string(options.iconSize) + " pixels written to " + options.iconFile);
    return 0;
}

}  // namespace velmora
