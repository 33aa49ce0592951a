#pragma once
// The size of the window's drawing surface as the X server has it, read through GLX. SDL keeps
// its own idea of the size, which goes wrong where no window manager answers a full-screen
// request (a bare X server such as Xvfb): SDL then takes the window for the screen's size while
// it keeps its old one.

#include <optional>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace velmora {

// Pixels of the surface the current GLX context draws into, when `window` is an X11 window
// drawn through GLX; nothing otherwise (another video driver, EGL), and SDL's size stands.
// Asks the X server: a round trip.
std::optional<glm::ivec2> GlxSurfaceSize(SDL_Window* window);

}  // namespace velmora
