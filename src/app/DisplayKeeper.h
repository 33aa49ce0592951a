#pragma once
// Keeps the window as the player's display settings say: it opens with them, a change made in
// the settings panel (or F11) applies on the next frame, and the size the player leaves the
// window at is written to the settings file when the game closes. Screenshots and benchmarks
// draw at the fixed size and pace their runs need, and leave the settings alone.

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "platform/settings/DisplaySettings.h"

namespace velmora {

class PlayerSettings;

class DisplayKeeper {
public:
    // `follow`: a player's run (not a screenshot or a benchmark). Sets the render scale.
    DisplayKeeper(PlayerSettings& settings, bool follow);

    // Whether a run of these options follows the display settings.
    static bool Follows(const Options& options) { return options.screenshot.empty() && options.benchmarkFrames == 0; }
    // The window to open: the saved size, full screen and vsync for a player's run (--fullscreen
    // adds full screen); the default size without vsync for screenshots and benchmarks.
    static WindowSettings WindowFor(const DisplaySettings& display, const Options& options);

    // Applies what changed in the settings since the last call.
    void Apply(GameWindow& window);
    // F11: full screen on or off, kept in the settings.
    void ToggleFullscreen(GameWindow& window);
    // The window has a new size: kept unless it is full screen or maximised.
    void NoticeResize(GameWindow& window);
    // Writes the settings when the window's size changed since they were read.
    void KeepWindowSize();

private:
    PlayerSettings& settings;
    bool follow;
    DisplaySettings applied;
    bool resized = false;
};

}  // namespace velmora
