#pragma once
// A short message on screen for a few seconds of real time: what the game was asked for and
// could not do (a locked level, a level that cannot be loaded), so that no refusal is silent.
// Process-wide, main thread only; the HUD draws it, headless runs keep it and log it.

#include <string>

namespace velmora {

class ScreenNotice {
public:
    // Seconds of real time a message stays; it fades out over the last kFadeSeconds.
    static constexpr double kSeconds = 4.0;
    static constexpr double kFadeSeconds = 0.5;

    // Puts `text` on screen now, in place of any message showing, and logs it.
    static void Show(std::string text);
    // A message is on screen now.
    static bool IsShowing();
    // The last message shown ("" before any).
    static const std::string& Text() { return text; }
    // How visible the message is now: 1 while fresh, down to 0 as it fades, 0 when gone.
    static float Opacity();
    // No message (a new engine).
    static void Clear();

private:
    static inline std::string text;
    static inline double shownAt = 0.0;  // GameTime::unscaledTime when it was shown
    static inline bool shown = false;
};

}  // namespace velmora
