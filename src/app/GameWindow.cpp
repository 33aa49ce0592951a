/*
 * Opens the SDL window with its OpenGL context and reconciles two opinions of its size: SDL's own
 * and the one GlxSurfaceSize reads from the X server. DrawableSize caches the server's answer, and
 * the code here that resizes the window by hand clears surfaceAsked afterwards, so that the next
 * reader asks again. SetFullscreen tries SDL's way first, lets SurfaceFollows check that the
 * surface really changed, and otherwise sizes a borderless window itself, with byHand remembering
 * that state. The GL calls need the context that Open makes current.
 */
#include "app/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "app/GlxSurface.h"
#include "platform/log/Log.h"

namespace velmora {

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& s, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->window =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Kept even when the window opens in full screen, so that leaving full screen has a size to go
    // back to.
    w->windowedSize = {s.width, s.height};
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    // epoxy counts a version as ten times the major number plus the minor: 3.3 gives 33 and 4.6
    // gives 46. It asks the current context, so this must follow SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 is needed";
        return nullptr;
    }
    // A driver that refuses to turn vsync off is not reported; a refused request to turn it on is,
    // and the window opens all the same.
    if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync)
        Log::Warning(std::string("no vsync: ") + SDL_GetError());
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

GameWindow::~GameWindow() {
    // The context goes before the window it was made for. Either pointer can still be null when
    // Open gave up half way.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GameWindow::SdlDrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 GameWindow::DrawableSize() const {
    // Asked again only when SDL's idea changes or the window says it was resized: the question
    // is a round trip to the X server, and pointers ask for every event.
    const glm::ivec2 told = SdlDrawableSize();
    if (!surfaceAsked || told != surfaceFor) {
        // Where GLX has no answer, SDL's size is taken. surfaceFor keeps what SDL said, not what
        // was found: with SDL at 1920x1080 and a surface of 1280x720, the next call still matches
        // surfaceFor and returns the cached 1280x720.
        surface = GlxSurfaceSize(window).value_or(told);
        surfaceFor = told;
        surfaceAsked = true;
    }
    return surface;
}

glm::ivec2 GameWindow::WindowSize() const {
    const glm::ivec2 drawn = DrawableSize();
    // A mismatch means that SDL's window size is stale too, so the surface's pixels stand in for
    // it.
    if (drawn != SdlDrawableSize()) return drawn;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

bool GameWindow::IsFullscreen() const {
    // A full screen made by hand does not show in SDL's flags, because SetFullscreen has taken
    // SDL's own full-screen state back by then.
    return byHand || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Looks about every 10 ms, and at least once, until both sizes agree or the time is up. Pumping
// lets SDL take in size changes while the events stay queued for the main loop, and clearing
// surfaceAsked makes each look a real question to the server. Without a GLX answer DrawableSize is
// SDL's own size, so this returns true at once.
bool GameWindow::SurfaceFollows() {
    // SDL waits a little for a window manager itself; a slow one gets this much longer.
    constexpr Uint64 kSettleMs = 250;
    const Uint64 until = SDL_GetTicks64() + kSettleMs;
    for (;;) {
        SDL_PumpEvents();
        surfaceAsked = false;
        if (DrawableSize() == SdlDrawableSize()) return true;
        if (SDL_GetTicks64() >= until) return false;
        SDL_Delay(10);
    }
}

void GameWindow::SetFullscreen(bool on) {
    // Besides saving work, this keeps a repeated request from storing the full-screen size as the
    // windowed one.
    if (on == IsFullscreen()) return;
    // Here `on` is false, since byHand makes IsFullscreen true. SDL already takes the window for
    // an ordinary one, so only border, size and place are put back.
    if (byHand) {
        // Back to the window it was.
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        SDL_SetWindowPosition(window, windowedAt.x, windowedAt.y);
        byHand = false;
        surfaceAsked = false;
        return;
    }
    if (on) {
        // Taken before the switch, while the window still has its old size and place.
        windowedSize = WindowSize();
        SDL_GetWindowPosition(window, &windowedAt.x, &windowedAt.y);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    if (SurfaceFollows()) return;
    // Nobody resized the window, though SDL takes it for done: the window is sized here, and SDL
    // learns its true size from it.
    if (!on) {
        // SDL has left full screen but the surface kept its size, so the saved size is asked for
        // explicitly.
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        surfaceAsked = false;
        return;
    }
    // SDL's full-screen state is dropped first, so that the border, place and size calls below act
    // on an ordinary window.
    SDL_SetWindowFullscreen(window, 0);
    SDL_Rect bounds;
    // The display index is negative when SDL cannot tell; the first display is used then.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: no display bounds: ") + SDL_GetError());
        // Without bounds the attempt is given up: the old size is restored and byHand stays false.
        SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
        surfaceAsked = false;
        return;
    }
    Log::Info("full screen made by hand: nothing answered the request (no window manager?)");
    SDL_SetWindowBordered(window, SDL_FALSE);
    // The bounds are in desktop coordinates: a display to the right of one 1920 wide can start at
    // x = 1920, so its origin matters as well as its size.
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    byHand = true;
    surfaceAsked = false;
}

void GameWindow::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Warning(std::string("no vsync: ") + SDL_GetError());
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window); }

}  // namespace velmora
