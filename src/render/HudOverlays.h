#pragma once
// The screens the SDK stand-ins put over the game: the achievements screen of the game
// services and, over everything, the advertising's house card. Laid out by HudOverlayLayout,
// which the pointer router hit-tests too.

#include <string>
#include <string_view>

#include "platform/services/Advertising.h"
#include "render/WidgetPainter.h"

namespace velmora {

class GameServices;

class HudOverlays {
public:
    // Draws whichever of the two shows now.
    void Paint(const PaintFrame& frame, const Advertising& ads, const GameServices& services);

    // The house card's texts.
    static const char* Headline(AdFormat format);
    static const char* Body(AdFormat format);
    // The name shown for an achievement id: "achievement_our_journey_begins" reads "Our journey
    // begins".
    static void WriteTitle(std::string_view id, std::string& out);

private:
    void PaintAdCard(const PaintFrame& frame, const Advertising::Card& card);
    void PaintAchievements(const PaintFrame& frame, const GameServices& services);

    std::string title;  // reused from frame to frame
};

}  // namespace velmora
