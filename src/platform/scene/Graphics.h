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
    static int QualityLevel() { return qualityLevel; }
    // Back to the start value, for tests.
    static void Reset() { qualityLevel = 1; }

private:
    static inline int qualityLevel = 1;
};

}  // namespace velmora
