#pragma once
// The game in its window, one frame at a time: SDL events to the key state, the on-screen
// controls and the pointers; minimising pauses the application; then the engine's frame, the
// 3D view and the HUD. The run's loop (real time, screenshots, benchmarks) drives it.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayKeeper.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/OnScreenControls.h"
#include "render/ControlHints.h"
#include "render/Hud.h"
#include "render/PointerRouter.h"
#include "render/SceneRenderer.h"

namespace velmora {

class AutoplayDriver;
class Engine;
class GameWindow;

class WindowedGame {
public:
    WindowedGame(Engine& engine, const Options& options, GameWindow& window);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Starts the renderer, the HUD and the sound, and loads the first scene; false with the
    // reason when one of them cannot start (no sound is only a warning).
    bool Start(std::string& error);

    // Takes the events SDL has queued; false once the player closed the window.
    bool HandleEvents();
    // One frame of `seconds` of real time: the engine's frame, then drawing (not swapped).
    void Frame(float seconds);
    // Draws the current state again without running a frame.
    void Draw();

    bool IsMinimized() const { return minimized; }
    const SceneRenderer& Renderer() const { return renderer; }
    const ControlHints& Hints() const { return hints; }

private:
    void HandlePointer(const union SDL_Event& event);
    // The actions and focus moves of the last key or pad event to the on-screen controls.
    void RouteControls();
    // The 3D view, then the HUD; `seconds` moves the particles on.
    void Render(float seconds);
    void NoticeSceneChange();

    Engine& engine;
    const Options& options;
    GameWindow& window;
    SdlInput input;
    DisplayKeeper display;
    OnScreenControls controls;
    // Full size for touch and mouse, small hints for keys and pads: the device used last.
    ControlHints hints;
    PointerRouter pointers;
    SceneRenderer renderer;
    Hud hud;
    std::unique_ptr<AutoplayDriver> driver;
    std::uint64_t sceneLoads = 0;
    bool minimized = false;
};

}  // namespace velmora
