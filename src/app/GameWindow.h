#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context, made current on the main
// thread. Tests open one under a virtual X server to draw real frames.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace velmora {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    std::string title = "Velmora";
};

class GameWindow {
public:
    // Opens the window, or returns nullptr with `error` saying why (no display, no GL 3.3).
    static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Handle() const { return window; }
    // Pixels of the drawing surface (differs from the window size on high-density screens): the
    // X server's own where SDL's idea of it went stale (see GlxSurface.h).
    glm::ivec2 DrawableSize() const;
    // Window points; the surface's pixels where SDL's idea went stale (points are pixels there).
    glm::ivec2 WindowSize() const;
    bool IsFullscreen() const;
    // Full screen on the window's display. Where nobody takes the request (no window manager),
    // the window is made borderless and as large as its display by hand, and put back as it was
    // when full screen ends.
    void SetFullscreen(bool on);
    // The window changed size (SDL_WINDOWEVENT_SIZE_CHANGED): its surface is asked again.
    void NoticeResize() { surfaceAsked = false; }
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // Frames wait for the screen's refresh (a driver without it is warned about).
    void SetVsync(bool on);
    void Swap();

private:
    GameWindow() = default;
    glm::ivec2 SdlDrawableSize() const;
    // Waits a moment for the surface to take the size SDL expects; false when it does not.
    bool SurfaceFollows();

    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    // The surface's pixels as last asked, and SDL's drawable size then.
    mutable glm::ivec2 surface{0};
    mutable glm::ivec2 surfaceFor{0};
    mutable bool surfaceAsked = false;
    // Full screen made by hand, and the window's place and size before it.
    bool byHand = false;
    glm::ivec2 windowedAt{0};
    glm::ivec2 windowedSize{1280, 720};
};

}  // namespace velmora
