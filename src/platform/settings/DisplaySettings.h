#pragma once
// What the player chose for the window: full screen, vsync, the 3D view's render scale, and the
// size the window was last left at. The window applies them at once and at start; headless runs
// keep them and have nothing to apply.

namespace velmora {

struct DisplaySettings {
    // Render scale, in percent of the window's pixels, and the step of the settings panel's
    // buttons.
    static constexpr int kLowestRenderScale = 50;
    static constexpr int kHighestRenderScale = 100;
    static constexpr int kRenderScaleStep = 10;
    // Window sides, in screen points.
    static constexpr int kNarrowestWindow = 320;
    static constexpr int kLowestWindow = 240;
    static constexpr int kLargestWindowSide = 16384;

    bool fullscreen = false;
    // Frames wait for the screen's refresh.
    bool vsync = true;
    // The 3D view is drawn at this share of the window's pixels (percent, 50 to 100) and scaled
    // up; on top of the graphics quality's own scale.
    int renderScalePercent = 100;
    // The window's size when it is not full screen, in screen points.
    int windowWidth = 1280;
    int windowHeight = 720;

    bool operator==(const DisplaySettings&) const = default;
};

}  // namespace velmora
