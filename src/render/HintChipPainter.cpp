/*
 * Paints one widget of a shrunken control, chosen by its kind: the button gives body, rim and key
 * cap, a label the action's name, an image the cooldown shade. PaintHintChip takes one rectangle
 * from the hint and the screen size, not from the widget's own layout, so the separately painted
 * pieces line up.
 */
#include "render/HintChipPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "render/ControlHints.h"
#include "render/HudDraw.h"
#include "render/WidgetPainter.h"

namespace velmora {
namespace {

constexpr Color kChipBody{0.08f, 0.09f, 0.13f, 0.72f};
constexpr Color kChipHeldBody{0.30f, 0.31f, 0.40f, 0.90f};
constexpr Color kChipLockedBody{0.17f, 0.17f, 0.17f, 0.50f};
constexpr Color kChipRim{0.88f, 0.72f, 0.42f, 0.80f};
constexpr Color kCap{0.93f, 0.91f, 0.85f, 0.95f};
constexpr Color kCapText{0.10f, 0.10f, 0.14f, 1.0f};
constexpr Color kCooldownLine{0.62f, 0.86f, 1.0f, 0.95f};
// Below this opacity nothing is drawn.
constexpr float kInvisible = 0.003f;

// A button widget answers for itself; another widget looks for a button on its direct parent only,
// and may get null.
const Button* ButtonOf(const ShownWidget& shown) {
    if (shown.kind == WidgetKind::Button) return static_cast<const Button*>(shown.widget);
    const SceneObject* parent = shown.widget->Object().Parent();
    return parent ? parent->Get<Button>() : nullptr;
}

// The cap ends exactly capWidth scaled units from the chip's left edge: with capWidth 40 and scale
// 1 it starts 3 in and is 37 wide. PaintChipName measures the name's start from that same edge.
Rect CapOf(const HintChip& chip, const Rect& r, float s) {
    const float inset = 3.0f * s;
    return {r.x + inset, r.y + inset, chip.capWidth * s - inset, r.height - 2.0f * inset};
}

void PaintChipButton(const PaintFrame& frame, const Button& button, const HintChip& chip, const Rect& r) {
    ImDrawList& draw = *frame.draw;
    const float s = frame.scale;
    const bool locked = !button.pressable;
    // Locked wins over held, so a button locked while it is held down shows the locked body.
    const bool held = button.IsHeld() && !locked;
    const float rounding = 0.5f * r.height;
    const Color body = locked ? kChipLockedBody : held ? kChipHeldBody : kChipBody;
    draw.AddRectFilled(Min(r), Max(r), Packed(body), rounding);
    draw.AddRect(Min(r), Max(r), Packed(kChipRim, locked ? 0.5f : 1.0f), rounding, 0, Stroke(1.5f * s));
    if (chip.key.empty()) return;  // an unbound action: only its name shows
    const Rect cap = CapOf(chip, r, s);
    // A key's cap is a key top; a pad button's is round like the button.
    draw.AddRectFilled(Min(cap), Max(cap), Packed(kCap, locked ? 0.5f : 1.0f),
                       chip.onPad ? 0.5f * cap.height : 5.0f * s);
    TextStyle style;
    style.face = FontFace::Bold;
    style.pixelSize = 14.0f * s;
    style.color = kCapText;
    style.align = TextAlign::Center;
    style.middle = true;
    DrawTextIn(draw, *frame.fonts, chip.key, cap, style);
}

void PaintChipName(const PaintFrame& frame, const TextLabel& label, const Button* button, const HintChip& chip,
                   const Rect& r) {
    if (label.text.empty()) return;
    const float s = frame.scale;
    // With capWidth 40 at scale 1.5 the name starts 60 + 12 = 72 pixels from the chip's left edge;
    // with no key it starts at 18.
    const float left = chip.key.empty() ? r.x + 12.0f * s : r.x + chip.capWidth * s + 8.0f * s;
    TextStyle style;
    style.face = FontFace::Bold;
    style.pixelSize = 16.0f * s;
    style.color = label.color;
    // Dims by CanBePressed, whereas the chip's body goes by pressable alone. A label without a
    // button stays at full strength.
    style.alpha = button && !button->CanBePressed() ? 0.45f : 1.0f;
    style.middle = true;
    style.shadow = std::max(1.0f, std::round(1.0f * s));
    DrawTextIn(*frame.draw, *frame.fonts, label.text, Rect{left, r.y, r.x + r.width - left - 8.0f * s, r.height},
               style);
}

void PaintChipCooldown(const PaintFrame& frame, const Image& image, const Rect& r) {
    const float fill = image.FillAmount();
    // Written as a negation so that a NaN fill is turned away too.
    if (!(fill > 0.0f) || image.color.a <= kInvisible) return;
    ImDrawList& draw = *frame.draw;
    const float s = frame.scale;
    // The wait left shades the chip from its right end, and runs as a light line along its foot.
    const float from = r.x + r.width * (1.0f - fill);
    // A part-filled shade is cut straight on its left side; from 0.98 up it all but reaches the
    // chip's left end, so it takes that rounding too.
    draw.AddRectFilled(ImVec2(from, r.y), Max(r), Packed(image.color), 0.5f * r.height,
                       fill < 0.98f ? ImDrawFlags_RoundCornersRight : ImDrawFlags_RoundCornersAll);
    const float line = Stroke(3.0f * s);
    const float inset = 0.5f * r.height;
    // The line stays clear of the rounded ends. On a chip 200 wide and 32 high, a fill of 0.25
    // makes it 168 × 0.25 = 42 long, ending 16 from the right edge.
    const float width = (r.width - 2.0f * inset) * fill;
    draw.AddLine(ImVec2(r.x + r.width - inset - width, r.y + r.height - line),
                 ImVec2(r.x + r.width - inset, r.y + r.height - line), Packed(kCooldownLine), line);
}

}  // namespace

void PaintHintChip(const PaintFrame& frame, const ShownWidget& shown) {
    const HintChip& chip = *shown.hint;
    const Rect r = chip.ScreenRect(frame.screenSize);
    const Button* button = ButtonOf(shown);
    switch (shown.kind) {
        // ButtonOf returns the widget itself for this kind, so the pointer is not null here; for a
        // label it may be.
        case WidgetKind::Button: PaintChipButton(frame, *button, chip, r); break;
        case WidgetKind::TextLabel:
            PaintChipName(frame, static_cast<const TextLabel&>(*shown.widget), button, chip, r);
            break;
        case WidgetKind::Image: PaintChipCooldown(frame, static_cast<const Image&>(*shown.widget), r); break;
        default: break;
    }
}

}  // namespace velmora
