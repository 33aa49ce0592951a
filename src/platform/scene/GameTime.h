#pragma once
// Game time: process-wide, main thread only. The engine advances it once per frame.

#include <cstdint>

namespace velmora {

class GameTime {
public:
    // Multiplier of game time; 0 freezes waits, physics and animation. Survives scene loads.
    static inline float scale = 1.0f;
    // Seconds of scaled time of the running frame (the fixed step inside physics steps).
    static inline float frameDuration = 0.0f;
    // Seconds of real time of the running frame, whatever the scale.
    static inline float unscaledFrameDuration = 0.0f;
    // Seconds of scaled time since the engine started.
    static inline double time = 0.0;
    // Seconds of real time since the engine started.
    static inline double unscaledTime = 0.0;
    // Frames run since the engine started; the first frame is frame 1.
    static inline std::uint64_t frameCount = 0;
    // Seconds of scaled time per physics step.
    static constexpr float fixedStep = 1.0f / 50.0f;
    // Two instants closer than this count as the same: sums of 1/60 s frames do not drift
    // past a wait's end.
    static constexpr double tolerance = 1e-6;

    static void Reset() {
        scale = 1.0f;
        frameDuration = 0.0f;
        unscaledFrameDuration = 0.0f;
        time = 0.0;
        unscaledTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace velmora
