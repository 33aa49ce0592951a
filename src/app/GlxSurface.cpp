/*
 * Reads the drawing surface's size from GLX, giving up with nullopt at the first sign that the
 * window is not X11 or not drawn through GLX. The window only leads to the display: the size is
 * that of the drawable current on the calling thread, so the window's context must be current
 * there.
 */
#include "app/GlxSurface.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <epoxy/glx.h>
#endif

namespace velmora {

std::optional<glm::ivec2> GlxSurfaceSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!window || !driver || std::strcmp(driver, "x11") != 0) return std::nullopt;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    // SDL may draw through EGL on X11: then there is no GLX context to ask.
    if (!display || !epoxy_has_glx(display) || !glXGetCurrentContext()) return std::nullopt;
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!drawable) return std::nullopt;
    unsigned int width = 0, height = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &width);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    // Both start at 0, so a query that wrote nothing counts as no answer.
    if (width == 0 || height == 0) return std::nullopt;
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace velmora
