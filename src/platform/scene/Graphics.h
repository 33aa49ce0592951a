#pragma once
// The graphics quality level, process-wide: 0 low, 1 medium, 2 high. The settings menu sets it;
// the renderer reads it every frame and applies its preset (resolution scale, shadows, particle
// counts). Headless runs keep the value and draw nothing.

namespace velmora {

class Graphics {
public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 2;

    // A level outside 0..2 is warned about and the nearest level applied.
    static void SetQualityLevel(int level);
    // The level the renderer uses: the forced one if any, else the one set.
    static int QualityLevel() { return forcedLevel >= 0 ? forcedLevel : qualityLevel; }
    // The command line's --quality: holds over what the settings menu sets, so that a
    // benchmark or a screenshot draws at the level asked for (-1 lifts it).
    static void ForceQualityLevel(int level);
    // The player's render scale: the share (0.5 to 1) of the window's pixels the 3D view is
    // drawn at, on top of the quality level's own. The window sets it from the display settings.
    static void SetRenderScale(float share) { renderScale = share; }
    static float RenderScale() { return renderScale; }
    // Back to the start values, for tests.
    static void Reset() {
        qualityLevel = 1;
        forcedLevel = -1;
        renderScale = 1.0f;
    }

private:
    static inline int qualityLevel = 1;
    static inline int forcedLevel = -1;
    static inline float renderScale = 1.0f;
};

}  // namespace velmora
