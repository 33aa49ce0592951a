/*
 * Paints the current screen notice as one centred band, fading as a whole with the notice's
 * opacity. The text is measured first, because its width decides both the width and the height of
 * the band; then shadow, body, rim and text are added in that order, each over the last.
 */
#include "render/NoticePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/ui/ScreenNotice.h"
#include "render/HudDraw.h"

namespace velmora {
namespace {

// Reference units: the band sits under the main menu's title and tagline, clear of the save
// notice's line at the top; as wide as its text within these bounds, one or two lines high.
constexpr float kTop = 163.0f;
constexpr float kNarrowest = 320.0f;
constexpr float kWidest = 1000.0f;
constexpr float kLineHeight = 40.0f;
constexpr float kTextSize = 19.0f;
constexpr float kPad = 18.0f;
constexpr Color kBody{0.16f, 0.09f, 0.04f, 0.92f};
constexpr Color kRim{1.0f, 0.78f, 0.40f, 0.9f};
constexpr Color kText{1.0f, 0.94f, 0.84f, 1.0f};

}  // namespace

void PaintScreenNotice(const PaintFrame& frame) {
    const float alpha = ScreenNotice::Opacity();
    // Written as a negation so that a NaN opacity also draws nothing.
    if (!(alpha > 0.0f)) return;
    const std::string& text = ScreenNotice::Text();
    ImDrawList& draw = *frame.draw;
    const float s = frame.scale;
    TextStyle style;
    style.face = FontFace::Bold;
    style.pixelSize = kTextSize * s;
    style.color = kText;
    style.alpha = alpha;
    style.align = TextAlign::Center;
    style.middle = true;
    style.shadow = std::max(1.0f, std::round(1.5f * s));

    // Measured with the face and size given to DrawTextIn. Without a font the width counts as 0
    // and the band takes its narrowest form.
    const ImFont* font = frame.fonts->Pick(style.face, style.pixelSize);
    const float textWidth =
        font ? font->CalcTextSizeA(style.pixelSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x : 0.0f;
    // Keeps 12 units free on either side: at scale 1, a screen 800 wide allows 776.
    const float widest = std::min(kWidest * s, frame.screenSize.x - 24.0f * s);
    // std::clamp needs its lower bound no greater than the upper, so on a very small screen the
    // minimum drops to `widest`.
    const float width = std::clamp(textWidth + 2.0f * kPad * s, std::min(kNarrowest * s, widest), widest);
    const bool twoLines = textWidth + 2.0f * kPad * s > widest;
    const Rect band{0.5f * (frame.screenSize.x - width), kTop * s, width, (twoLines ? 1.6f : 1.0f) * kLineHeight * s};

    const float rounding = 12.0f * s;
    draw.AddRectFilled(ImVec2(band.x, band.y + 4.0f * s), ImVec2(band.x + band.width, band.y + band.height + 4.0f * s),
                       Packed({0.0f, 0.0f, 0.0f, 0.4f}, alpha), rounding);
    draw.AddRectFilled(Min(band), Max(band), Packed(kBody, alpha), rounding);
    draw.AddRect(Min(band), Max(band), Packed(kRim, alpha), rounding, 0, Stroke(2.0f * s));
    DrawTextIn(draw, *frame.fonts, text, Rect{band.x + kPad * s, band.y, band.width - 2.0f * kPad * s, band.height},
               style);
}

}  // namespace velmora
