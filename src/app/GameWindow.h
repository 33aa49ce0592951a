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
    // Pixels of the drawing surface (differs from the window size on high-density screens).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void Swap();

private:
    GameWindow() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
};

}  // namespace velmora
