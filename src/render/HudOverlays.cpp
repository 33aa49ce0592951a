/*
 * Paints the achievements screen and the house ad card straight into the frame's draw list. Paint
 * asks the services and the ads on each call what is showing; each painter takes its rectangles
 * and scale from HudOverlayLayout and draws from back to front, with the close button last so that
 * nothing in its own overlay covers it. The one piece of state is the title string, which is
 * rewritten for each achievement row and so holds a name only until the next row.
 */
#include "render/HudOverlays.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/services/GameServices.h"
#include "render/HudDraw.h"
#include "render/HudOverlayLayout.h"

namespace velmora {
namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kGold{1.0f, 0.82f, 0.45f, 1.0f};
constexpr Color kText{0.90f, 0.90f, 0.94f, 1.0f};
constexpr Color kDimText{0.62f, 0.62f, 0.68f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};

void PaintClose(ImDrawList& draw, const Rect& r, float scale) {
    const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float radius = 0.5f * std::min(r.width, r.height);
    draw.AddCircleFilled(ImVec2(c.x, c.y + 2.0f * scale), radius, Packed(kShadow));
    draw.AddCircleFilled(c, radius, Packed({0.10f, 0.10f, 0.14f, 0.92f}));
    // The radius is pulled in by half the rim's two-unit width, so the rim's outer edge meets the
    // disc's.
    draw.AddCircle(c, radius - 1.0f * scale, Packed({1.0f, 1.0f, 1.0f, 0.45f}), 0, Stroke(2.0f * scale));
    // The "×", drawn as two strokes so it stays crisp at any size.
    const float arm = radius * 0.36f;
    // The two strokes cross at the centre and reach 0.36 of the radius along each axis, which
    // keeps their ends well inside the rim.
    const float width = Stroke(4.0f * scale);
    const ImU32 white = Packed({1.0f, 1.0f, 1.0f, 0.95f});
    draw.AddLine(ImVec2(c.x - arm, c.y - arm), ImVec2(c.x + arm, c.y + arm), white, width);
    draw.AddLine(ImVec2(c.x - arm, c.y + arm), ImVec2(c.x + arm, c.y - arm), white, width);
}

// Gives text a drop shadow by default, at least one pixel and always whole: 1.5 * 2 gives 3 at
// scale 2, and 0.75 rounds to 1 at scale 0.5. A caller that wants flat text must set the shadow
// back to 0 afterwards.
TextStyle Style(FontFace face, float referenceSize, float scale, Color color, TextAlign align) {
    TextStyle style;
    style.face = face;
    style.pixelSize = referenceSize * scale;
    style.color = color;
    style.align = align;
    style.shadow = std::max(1.0f, std::round(1.5f * scale));
    return style;
}

}  // namespace

// Any format other than AppOpen gets the general text. Body branches the same way, and the two
// must stay in step for the headline to suit the text under it.
const char* HudOverlays::Headline(AdFormat format) {
    return format == AdFormat::AppOpen ? "Welcome back, hero" : "The journey goes on";
}

const char* HudOverlays::Body(AdFormat format) {
    return format == AdFormat::AppOpen ? "Rirer and Vezevad kept the campfire burning while you "
                                         "were away. Your next battle is one tap away."
                                       : "Fourteen lands, three fearsome guardians and one "
                                         "unbreakable bond. Sharpen your sword, Rirer: "
                                         "Vezevad is waiting at the next gate.";
}

// Reuses the storage of `out`, which is cleared before `id` is read, so `id` must not point into
// it.
void HudOverlays::WriteTitle(std::string_view id, std::string& out) {
    constexpr std::string_view prefix = "achievement_";
    // The prefix goes only when something follows it, so a bare "achievement_" still shows a word
    // rather than an empty title.
    if (id.substr(0, prefix.size()) == prefix && id.size() > prefix.size()) id.remove_prefix(prefix.size());
    out.clear();
    for (char c : id) out.push_back(c == '_' ? ' ' : c);
    // std::toupper is undefined for negative values, which a plain char can hold for bytes from
    // 0x80 up; hence the cast to unsigned char.
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
}

void HudOverlays::Paint(const PaintFrame& frame, const Advertising& ads, const GameServices& services) {
    // The achievements come first, so when both show, the opaque full-screen ad card covers them.
    if (services.IsAchievementsUIShowing()) PaintAchievements(frame, services);
    if (const Advertising::Card* card = ads.ShowingCard()) PaintAdCard(frame, *card);
}

void HudOverlays::PaintAdCard(const PaintFrame& frame, const Advertising::Card& card) {
    ImDrawList& draw = *frame.draw;
    const OverlayLayout layout = AdCardLayout(frame.screenSize);
    const Rect& r = layout.card;
    const float s = layout.scale;
    const ImVec2 mid(r.x + r.width * 0.5f, r.y + r.height * 0.5f);

    // Night sky to deep violet, a warm glow behind the title and two thin rings around it.
    draw.AddRectFilledMultiColor(Min(r), Max(r), Packed({0.16f, 0.09f, 0.28f, 1.0f}),
                                 Packed({0.16f, 0.09f, 0.28f, 1.0f}), Packed({0.02f, 0.02f, 0.05f, 1.0f}),
                                 Packed({0.02f, 0.02f, 0.05f, 1.0f}));
    const ImVec2 glow(mid.x, r.y + r.height * 0.30f);
    // Discs of 420 down to 70 units overlap, so the glow fades outward in steps: the centre lies
    // under all six layers, about 12% opacity together, and the outer band under just one.
    for (int i = 6; i >= 1; --i)
        draw.AddCircleFilled(glow, 70.0f * s * static_cast<float>(i), Packed({1.0f, 0.7f, 0.3f, 0.022f}));
    draw.AddCircle(glow, 190.0f * s, Packed({1.0f, 0.82f, 0.45f, 0.22f}), 0, Stroke(1.5f * s));
    draw.AddCircle(glow, 205.0f * s, Packed({1.0f, 0.82f, 0.45f, 0.10f}), 0, Stroke(1.0f * s));

    // The badge that tells the player this card is an ad of the game's own.
    const Rect badge{r.x + 24.0f * s, r.y + 26.0f * s, 132.0f * s, 34.0f * s};
    // A rounding of 17 units is half the badge's height of 34, which makes its ends semicircles.
    draw.AddRectFilled(Min(badge), Max(badge), Packed({1.0f, 0.82f, 0.45f, 0.9f}), 17.0f * s);
    TextStyle badgeStyle = Style(FontFace::Bold, 16.0f, s, {0.12f, 0.08f, 0.16f, 1.0f}, TextAlign::Center);
    badgeStyle.middle = true;
    badgeStyle.shadow = 0.0f;
    DrawTextIn(draw, *frame.fonts, "HOUSE AD", badge, badgeStyle);

    // On narrow screens the column gives way to leave 40 units free on either side: a 600-pixel
    // width at scale 1 gives 520.
    const float column = std::min(820.0f * s, r.width - 80.0f * s);
    const float left = mid.x - column * 0.5f;
    DrawTextIn(draw, *frame.fonts, "VELMORA", {left, glow.y - 46.0f * s, column, 92.0f * s},
               Style(FontFace::Bold, 64.0f, s, kGold, TextAlign::Center));
    DrawTextIn(draw, *frame.fonts, Headline(card.format), {left, r.y + r.height * 0.52f, column, 50.0f * s},
               Style(FontFace::Bold, 34.0f, s, kText, TextAlign::Center));
    TextStyle body = Style(FontFace::Regular, 24.0f, s, kText, TextAlign::Center);
    // At 24 units and spacing 1.3, four lines take 24 + 3 * 31.2 = 117.6 units, which fits the
    // 130-unit box below.
    body.lineSpacing = 1.3f;
    DrawTextIn(draw, *frame.fonts, Body(card.format), {left, r.y + r.height * 0.52f + 64.0f * s, column, 130.0f * s},
               body);
    // The escapes are the UTF-8 bytes of "×". The space after them matters: a hex escape runs on
    // through any hex digits that follow it.
    DrawTextIn(draw, *frame.fonts, "Close this card with \xC3\x97 to play on",
               {left, r.y + r.height - 64.0f * s, column, 30.0f * s},
               Style(FontFace::Regular, 18.0f, s, kDimText, TextAlign::Center));

    PaintClose(draw, layout.close, s);
}

void HudOverlays::PaintAchievements(const PaintFrame& frame, const GameServices& services) {
    ImDrawList& draw = *frame.draw;
    const std::vector<GameServices::Achievement> achievements = services.Achievements();
    // The row count sets the panel's height and, as the panel is centred, the height of its close
    // button too. A hit test must therefore pass the same count to find the button where it is
    // drawn.
    const OverlayLayout layout = AchievementsLayout(frame.screenSize, static_cast<int>(achievements.size()));
    const Rect& r = layout.card;
    const float s = layout.scale;

    draw.AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(frame.screenSize.x, frame.screenSize.y),
                       Packed({0.0f, 0.0f, 0.0f, 0.62f}));
    const float rounding = 18.0f * s;
    draw.AddRectFilled(ImVec2(r.x, r.y + 8.0f * s), ImVec2(r.x + r.width, r.y + r.height + 8.0f * s),
                       Packed({0.0f, 0.0f, 0.0f, 0.45f}), rounding);
    draw.AddRectFilled(Min(r), Max(r), Packed({0.08f, 0.08f, 0.12f, 0.97f}), rounding);
    draw.AddRect(Min(r), Max(r), Packed({1.0f, 0.82f, 0.45f, 0.75f}), rounding, 0, Stroke(2.0f * s));

    const float pad = 32.0f * s;
    DrawTextIn(draw, *frame.fonts, "Achievements", {r.x + pad, r.y + 26.0f * s, r.width - 2.0f * pad, 52.0f * s},
               Style(FontFace::Bold, 40.0f, s, kGold, TextAlign::Left));
    // The rule sits 20 units above the end of the title band, and the list starts 20 units below
    // the rule, so exactly kAchievementsHeader below the panel's top. With the padding at the
    // bottom, four rows get 544 - 112 - 32 = 400 units, just what they need.
    const float lineY = r.y + (kAchievementsHeader - 20.0f) * s;
    draw.AddLine(ImVec2(r.x + pad, lineY), ImVec2(r.x + r.width - pad, lineY), Packed({1.0f, 0.82f, 0.45f, 0.35f}),
                 Stroke(1.0f * s));

    const Rect list{r.x + pad, lineY + 20.0f * s, r.width - 2.0f * pad, r.y + r.height - pad - (lineY + 20.0f * s)};
    if (achievements.empty()) {
        TextStyle none = Style(FontFace::Regular, 24.0f, s, kDimText, TextAlign::Center);
        none.middle = true;
        DrawTextIn(draw, *frame.fonts, "No achievements yet", list, none);
    }
    // When the panel was limited to the screen's height, later rows run past the list, and this
    // clip cuts them off at its lower edge.
    draw.PushClipRect(Min(list), Max(list), true);
    const float rowHeight = kAchievementRow * s;
    float y = list.y;
    char status[48];
    for (const GameServices::Achievement& a : achievements) {
        const Rect row{list.x, y, list.width, rowHeight};
        draw.AddRectFilled(Min(row), Max(row), Packed({1.0f, 1.0f, 1.0f, a.isUnlocked ? 0.08f : 0.04f}), 12.0f * s);

        // The medal: gold with a check once unlocked, a grey padlock before.
        const ImVec2 icon(row.x + 48.0f * s, row.y + rowHeight * 0.5f);
        const float radius = 28.0f * s;
        if (a.isUnlocked) {
            draw.AddCircleFilled(icon, radius, Packed(kGold));
            draw.AddCircle(icon, radius * 0.8f, Packed({0.55f, 0.38f, 0.12f, 0.8f}), 0, Stroke(2.0f * s));
            const ImU32 ink = Packed({0.22f, 0.14f, 0.05f, 1.0f});
            const float w = Stroke(5.0f * s);
            // Both strokes of the check share the point (-3, 9) relative to the medal's centre, so
            // they join at its lowest corner.
            draw.AddLine(ImVec2(icon.x - 11.0f * s, icon.y + 1.0f * s), ImVec2(icon.x - 3.0f * s, icon.y + 9.0f * s),
                         ink, w);
            draw.AddLine(ImVec2(icon.x - 3.0f * s, icon.y + 9.0f * s), ImVec2(icon.x + 12.0f * s, icon.y - 9.0f * s),
                         ink, w);
        } else {
            draw.AddCircleFilled(icon, radius, Packed({0.22f, 0.22f, 0.26f, 1.0f}));
            draw.AddCircle(icon, radius - 1.0f * s, Packed({1.0f, 1.0f, 1.0f, 0.2f}), 0, Stroke(1.5f * s));
            const ImU32 ink = Packed({0.70f, 0.70f, 0.76f, 1.0f});
            // With y pointing down, the angles from pi to 2 pi trace the upper half circle. Its
            // ends land on the top edge of the padlock's body, 3 units above the medal's centre.
            draw.PathArcTo(ImVec2(icon.x, icon.y - 3.0f * s), 8.0f * s, kPi, 2.0f * kPi);
            draw.PathStroke(ink, 0, Stroke(3.0f * s));
            draw.AddRectFilled(ImVec2(icon.x - 11.0f * s, icon.y - 3.0f * s),
                               ImVec2(icon.x + 11.0f * s, icon.y + 13.0f * s), ink, 3.0f * s);
        }

        // The medal ends at 48 + 28 = 76 units, which leaves a 20-unit gap before the text.
        const float textLeft = row.x + 96.0f * s;
        const float textWidth = row.x + row.width - 24.0f * s - textLeft;
        WriteTitle(a.id, title);
        DrawTextIn(draw, *frame.fonts, title, {textLeft, row.y + 14.0f * s, textWidth, 34.0f * s},
                   Style(FontFace::Bold, 26.0f, s, a.isUnlocked ? kText : kDimText, TextAlign::Left));
        if (a.isUnlocked) {
            std::snprintf(status, sizeof status, "Unlocked");
        } else {
            // Rounding down keeps 99.9 at "99%", so a locked achievement does not read 100% early.
            // The clamp limits the number to three digits, which keeps the text well within the
            // buffer.
            std::snprintf(status, sizeof status, "Locked \xE2\x80\x94 %d%%",
                          static_cast<int>(std::floor(std::clamp(a.progress, 0.0, 100.0))));
        }
        DrawTextIn(draw, *frame.fonts, status, {textLeft, row.y + 50.0f * s, textWidth * 0.5f, 26.0f * s},
                   Style(FontFace::Regular, 19.0f, s, a.isUnlocked ? kGold : kDimText, TextAlign::Left));
        if (!a.isUnlocked) {
            // How far along it is, beside its status.
            const Rect bar{textLeft + textWidth * 0.5f, row.y + 58.0f * s, textWidth * 0.5f, 10.0f * s};
            // Clamped so that the fill can neither leave its track nor run backwards; at zero no
            // fill is drawn.
            const float done = static_cast<float>(std::clamp(a.progress / GameServices::UnlockProgress, 0.0, 1.0));
            draw.AddRectFilled(Min(bar), Max(bar), Packed({0.0f, 0.0f, 0.0f, 0.6f}), 5.0f * s);
            if (done > 0.0f)
                draw.AddRectFilled(Min(bar), ImVec2(bar.x + bar.width * done, bar.y + bar.height), Packed(kGold, 0.8f),
                                   5.0f * s);
        }
        // This step must match the row and gap that AchievementsLayout counts per achievement, or
        // the rows would no longer fill the panel exactly.
        y += rowHeight + kAchievementGap * s;
    }
    // The close button lies above the list, so it would be clipped away if this came after it.
    draw.PopClipRect();

    PaintClose(draw, layout.close, s);
}

}  // namespace velmora
