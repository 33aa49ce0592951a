/*
 * Carries display settings to the window and window changes back to the settings. `applied` holds
 * what the window and renderer were last given, so Apply acts only on differences, and whatever
 * changes the window by another path must update it too. WindowFor supplies the opening state, the
 * constructor adds the render scale, and KeepWindowSize does the saving that NoticeResize puts
 * off. Without `follow`, only the plain full-screen toggle still works.
 */
#include "app/DisplayKeeper.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/Graphics.h"
#include "platform/settings/PlayerSettings.h"

namespace velmora {
namespace {

float RenderShare(const DisplaySettings& d) { return static_cast<float>(d.renderScalePercent) / 100.0f; }

}  // namespace

// `applied` starts as a copy of the settings, so the first Apply finds no difference; the render
// scale is no part of WindowSettings and is therefore set here.
DisplayKeeper::DisplayKeeper(PlayerSettings& s, bool f) : settings(s), follow(f), applied(s.display) {
    if (follow) Graphics::SetRenderScale(RenderShare(applied));
}

WindowSettings DisplayKeeper::WindowFor(const DisplaySettings& display, const Options& options) {
    WindowSettings w;
    w.fullscreen = options.fullscreen;
    if (!Follows(options)) {
        // Benchmarks and screenshots must not wait for the screen's refresh.
        w.vsync = false;
        return w;
    }
    w.width = display.windowWidth;
    w.height = display.windowHeight;
    w.fullscreen = w.fullscreen || display.fullscreen;
    w.vsync = display.vsync;
    return w;
}

void DisplayKeeper::Apply(GameWindow& window) {
    if (!follow) return;
    const DisplaySettings& d = settings.display;
    // The second test skips the switch when the window is already in the wanted mode.
    if (d.fullscreen != applied.fullscreen && d.fullscreen != window.IsFullscreen()) window.SetFullscreen(d.fullscreen);
    if (d.vsync != applied.vsync) window.SetVsync(d.vsync);
    if (d.renderScalePercent != applied.renderScalePercent) Graphics::SetRenderScale(RenderShare(d));
    applied = d;
}

void DisplayKeeper::ToggleFullscreen(GameWindow& window) {
    if (!follow) {
        window.ToggleFullscreen();
        return;
    }
    settings.display.fullscreen = !window.IsFullscreen();
    settings.Save();
    // Applied at once: the toggle may have been asked while the setting already said so.
    window.SetFullscreen(settings.display.fullscreen);
    // Recorded so that the next Apply does not take the toggle for a fresh change.
    applied.fullscreen = settings.display.fullscreen;
}

void DisplayKeeper::NoticeResize(GameWindow& window) {
    // A full-screen or maximised size comes from the screen, and keeping it would overwrite the
    // windowed size to return to.
    if (!follow || window.IsFullscreen() || (SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_MAXIMIZED)) return;
    const glm::ivec2 size = window.WindowSize();
    DisplaySettings& d = settings.display;
    const int width = std::clamp(size.x, DisplaySettings::kNarrowestWindow, DisplaySettings::kLargestWindowSide);
    const int height = std::clamp(size.y, DisplaySettings::kLowestWindow, DisplaySettings::kLargestWindowSide);
    if (width == d.windowWidth && height == d.windowHeight) return;
    d.windowWidth = width;
    d.windowHeight = height;
    applied.windowWidth = width;
    applied.windowHeight = height;
    // Only marked here, so dragging an edge does not write the settings file at every step.
    resized = true;
}

void DisplayKeeper::KeepWindowSize() {
    if (!resized) return;
    resized = false;
    settings.Save();
}

}  // namespace velmora
