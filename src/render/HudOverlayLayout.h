#pragma once
// Where the overlays that the SDK stand-ins put up sit on a screen of `screenSize` pixels: the
// house ad card and the achievements screen. The HUD draws them there and the pointer router
// hit-tests the same rectangles, so a tap on the drawn "×" is the tap that closes.

#include "platform/scene/Placement.h"
#include "platform/ui/Rect.h"

namespace velmora {

struct OverlayLayout {
    Rect card;    // the card (the ad fills the screen) or the achievements panel, pixels
    Rect close;   // its close button, pixels
    float scale;  // pixels per reference unit (screen height / 720)
};

// The ad card covers the whole screen; its close button sits in the top right corner.
OverlayLayout AdCardLayout(Vec2 screenSize);
// The achievements panel is centred, as tall as its `rows` achievements need (within the
// screen), narrowed on narrow screens; its close button sits in its top right corner.
OverlayLayout AchievementsLayout(Vec2 screenSize, int rows);

// Reference units of the achievements panel: its title band, each row and the gap under it.
inline constexpr float kAchievementsHeader = 112.0f;
inline constexpr float kAchievementRow = 88.0f;
inline constexpr float kAchievementGap = 12.0f;

}  // namespace velmora
