/*
 * Turns a screen size into the rectangles of the ad card and the achievements panel, scaling
 * reference units by screen height alone. The results depend only on the arguments, so drawing and
 * hit-testing agree as long as both pass the same size and row count.
 */
#include "render/HudOverlayLayout.h"

#include <algorithm>

#include "platform/ui/Widget.h"

namespace velmora {
namespace {

// Reference units.
constexpr float kCloseSize = 64.0f;
constexpr float kCloseMargin = 18.0f;
constexpr float kAchievementsWidth = 760.0f;
constexpr float kAchievementsPadding = 32.0f;
constexpr float kAchievementsMinHeight = 320.0f;
constexpr float kScreenMargin = 24.0f;

// The floor of one pixel keeps the scale above zero on an empty surface.
float ScaleOf(Vec2 screenSize) { return std::max(screenSize.y, 1.0f) / Widget::kReferenceSize.y; }

Rect CloseIn(const Rect& card, float scale) {
    const float size = kCloseSize * scale;
    const float margin = kCloseMargin * scale;
    return {card.x + card.width - margin - size, card.y + margin, size, size};
}

}  // namespace

OverlayLayout AdCardLayout(Vec2 screenSize) {
    const float scale = ScaleOf(screenSize);
    const Rect card{0.0f, 0.0f, screenSize.x, screenSize.y};
    return {card, CloseIn(card, scale), scale};
}

OverlayLayout AchievementsLayout(Vec2 screenSize, int rows) {
    const float scale = ScaleOf(screenSize);
    // Four rows need 112 + 4 * 100 + 32 = 544 units; one row needs 244 and is raised to the
    // minimum of 320.
    const float content = kAchievementsHeader +
                          static_cast<float>(std::max(rows, 1)) * (kAchievementRow + kAchievementGap) +
                          kAchievementsPadding;
    const float width = std::min(kAchievementsWidth * scale, screenSize.x - 2.0f * kScreenMargin * scale);
    const float height =
        std::min(std::max(content, kAchievementsMinHeight) * scale, screenSize.y - 2.0f * kScreenMargin * scale);
    const Rect card{(screenSize.x - width) * 0.5f, (screenSize.y - height) * 0.5f, width, height};
    return {card, CloseIn(card, scale), scale};
}

}  // namespace velmora
