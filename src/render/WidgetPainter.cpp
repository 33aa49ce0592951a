#include "render/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"
#include "render/HintChipPainter.h"
#include "render/HudDraw.h"

namespace velmora {
namespace {

constexpr float kPi = 3.14159265f;
// Below this opacity a shape is not drawn at all.
constexpr float kInvisible = 0.003f;
// Reference units a box slides up by while it opens.
constexpr float kOpenSlide = 28.0f;

// The buttons' look: dark glass in a warm metal rim.
constexpr Color kButtonBody{0.10f, 0.11f, 0.16f, 0.78f};
constexpr Color kButtonHeldBody{0.30f, 0.31f, 0.40f, 0.92f};
constexpr Color kButtonLockedBody{0.17f, 0.17f, 0.17f, 0.55f};
constexpr Color kButtonRim{0.88f, 0.72f, 0.42f, 0.95f};
constexpr Color kButtonLockedRim{0.42f, 0.42f, 0.42f, 0.65f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBarBack{0.04f, 0.04f, 0.06f, 0.80f};
constexpr Color kBarTrail{1.0f, 0.93f, 0.72f, 0.85f};
constexpr Color kCooldownArc{0.62f, 0.86f, 1.0f, 0.9f};
constexpr Color kToggleOn{0.30f, 0.72f, 0.42f, 0.95f};
constexpr Color kToggleOff{0.30f, 0.30f, 0.34f, 0.90f};
// The chosen one of a set (the quality in use): a warm lit body and a check.
constexpr Color kButtonSelectedBody{0.42f, 0.30f, 0.10f, 0.92f};
constexpr Color kButtonSelectedRim{1.0f, 0.86f, 0.50f, 1.0f};
constexpr Color kCheckInk{0.25f, 0.15f, 0.04f, 1.0f};
// A locked button's padlock and the words of what unlocks it.
constexpr Color kLockInk{0.78f, 0.78f, 0.82f, 0.95f};
constexpr Color kLockText{0.90f, 0.86f, 0.78f, 1.0f};
// The focus ring: a cold light that reads against the warm rims, and its glow.
constexpr Color kFocusRing{0.55f, 0.88f, 1.0f, 1.0f};
constexpr Color kFocusGlow{0.55f, 0.88f, 1.0f, 0.28f};

// A square widget (within a few percent) is drawn round: the action buttons, the stick.
bool IsRound(const Rect& r) { return std::fabs(r.width - r.height) <= 0.04f * std::max(r.width, r.height); }
ImVec2 CenterOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
ImVec2 Plus(ImVec2 a, float dx, float dy) { return {a.x + dx, a.y + dy}; }
Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// Drop shadows are soft and dark: their edges need no smoothing, which saves two thirds of
// their triangles.
void ShadowCircle(ImDrawList& draw, ImVec2 center, float radius, ImU32 color) {
    SharpFills sharp(draw);
    draw.AddCircleFilled(center, radius, color);
}
void ShadowRect(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 color, float rounding) {
    SharpFills sharp(draw);
    draw.AddRectFilled(min, max, color, rounding);
}

// A ring a little outside `r` (round for a round widget) on the widget the menu's focus is on:
// the one Enter or the pad's A will press. It breathes slowly so that it catches the eye.
void FocusRing(ImDrawList& draw, const Rect& r, bool round, float rounding, float s, double seconds, float alpha) {
    const float pulse = 0.80f + 0.20f * static_cast<float>(std::sin(seconds * 4.0));
    const float gap = 5.0f * s;
    if (round) {
        const ImVec2 c = CenterOf(r);
        const float radius = 0.5f * std::min(r.width, r.height) + gap;
        draw.AddCircle(c, radius + 2.0f * s, Packed(kFocusGlow, alpha * pulse), 0, Stroke(6.0f * s));
        draw.AddCircle(c, radius, Packed(kFocusRing, alpha * pulse), 0, Stroke(3.0f * s));
        return;
    }
    const ImVec2 min = Plus(Min(r), -gap, -gap);
    const ImVec2 max = Plus(Max(r), gap, gap);
    draw.AddRect(Plus(min, -2.0f * s, -2.0f * s), Plus(max, 2.0f * s, 2.0f * s), Packed(kFocusGlow, alpha * pulse),
                 rounding + gap + 2.0f * s, 0, Stroke(6.0f * s));
    draw.AddRect(min, max, Packed(kFocusRing, alpha * pulse), rounding + gap, 0, Stroke(3.0f * s));
}

// A small padlock whose body's top left corner is at `at`, `size` across.
void Padlock(ImDrawList& draw, ImVec2 at, float size, float s, float alpha) {
    const ImU32 ink = Packed(kLockInk, alpha);
    const float half = 0.5f * size;
    draw.PathArcTo(ImVec2(at.x + half, at.y), half * 0.62f, kPi, 2.0f * kPi, 10);
    draw.PathStroke(ink, 0, Stroke(2.0f * s));
    draw.AddRectFilled(at, ImVec2(at.x + size, at.y + size * 0.78f), ink, 2.0f * s);
}

// The chosen one's badge on its top right corner: a gold disc with a dark check, clear of the
// label in the middle.
void CheckBadge(ImDrawList& draw, const Rect& r, float s, float alpha) {
    const float radius = 8.0f * s;
    const ImVec2 c(r.x + r.width - 3.0f * s, r.y + 3.0f * s);
    draw.AddCircleFilled(ImVec2(c.x, c.y + 1.5f * s), radius, Packed(kShadow, alpha));
    draw.AddCircleFilled(c, radius, Packed(kButtonSelectedRim, alpha));
    const ImU32 ink = Packed(kCheckInk, alpha);
    const float w = Stroke(2.0f * s);
    const float k = radius * 0.5f;
    draw.AddLine(ImVec2(c.x - k, c.y), ImVec2(c.x - 0.2f * k, c.y + 0.75f * k), ink, w);
    draw.AddLine(ImVec2(c.x - 0.2f * k, c.y + 0.75f * k), ImVec2(c.x + k, c.y - 0.7f * k), ink, w);
}

const Button* ButtonOf(const ShownWidget& shown) {
    if (!shown.onButton) return nullptr;
    const SceneObject* parent = shown.widget->Object().Parent();
    return parent ? parent->Get<Button>() : nullptr;
}

// The part of a disc swept clockwise from twelve o'clock through `fill` of a turn.
void Sweep(ImDrawList& draw, ImVec2 center, float radius, float fill, ImU32 color, ImU32 hand, float handWidth) {
    const float from = -0.5f * kPi;
    const float to = from + 2.0f * kPi * std::clamp(fill, 0.0f, 1.0f);
    const int segments = std::max(8, static_cast<int>(std::ceil(72.0f * fill)));
    // Fan triangles without anti-aliased fringes, so no seams show between them; the round
    // edge is smoothed by a stroke after.
    ImVec2 previous(center.x + radius * std::cos(from), center.y + radius * std::sin(from));
    {
        SharpFills sharp(draw);
        for (int i = 1; i <= segments; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
            const ImVec2 next(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
            draw.AddTriangleFilled(center, previous, next, color);
            previous = next;
        }
    }
    draw.PathArcTo(center, radius - 0.5f, from, to, segments);
    draw.PathStroke(color, 0, 1.0f);
    if (fill < 1.0f) draw.AddLine(center, previous, hand, handWidth);
}

}  // namespace

void WidgetPainter::Paint(const PaintFrame& frame, const ShownWidget& shown) {
    // The controls of a keyboard or pad player: small hints, the stick not at all.
    if (shown.hidden) return;
    if (shown.hint) {
        PaintHintChip(frame, shown);
        return;
    }
    // A box that opens fades in and slides up into place.
    const float t = std::clamp(shown.openness, 0.0f, 1.0f);
    const float ease = t * t * (3.0f - 2.0f * t);
    Rect r = WidgetList::ScreenRectOf(*shown.widget, frame.screenSize);
    r.y += (1.0f - ease) * kOpenSlide * frame.scale;
    const float alpha = ease;
    switch (shown.kind) {
        case WidgetKind::Panel: PaintPanel(frame, shown, r, alpha); break;
        case WidgetKind::Image: PaintImage(frame, shown, r, alpha); break;
        case WidgetKind::Slider: PaintSlider(frame, shown, r, alpha); break;
        case WidgetKind::Button: PaintButton(frame, shown, r, alpha); break;
        case WidgetKind::TextLabel: PaintLabel(frame, shown, r, alpha); break;
        case WidgetKind::Toggle: PaintToggle(frame, shown, r, alpha); break;
        case WidgetKind::VirtualStick: PaintStick(frame, shown, r, alpha); break;
        case WidgetKind::Other: break;
    }
}

void WidgetPainter::PaintPanel(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    ImDrawList& draw = *frame.draw;
    const Color& color = static_cast<const Panel&>(*shown.widget).color;
    if (color.a * alpha <= kInvisible) return;
    const bool fullScreen =
        r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= frame.screenSize.x && r.y + r.height >= frame.screenSize.y;
    if (fullScreen) {
        draw.AddRectFilled(Min(r), Max(r), Packed(color, alpha));
        return;
    }
    const float s = frame.scale;
    const float rounding = std::min(14.0f * s, 0.5f * std::min(r.width, r.height));
    ShadowRect(draw, Plus(Min(r), 0.0f, 5.0f * s), Plus(Max(r), 0.0f, 5.0f * s), Packed(kShadow, color.a * alpha),
               rounding);
    draw.AddRectFilled(Min(r), Max(r), Packed(color, alpha), rounding);
    // A thin light edge and a sheen along the top give the box some depth over the scene.
    draw.AddRect(Plus(Min(r), 0.5f, 0.5f), Plus(Max(r), -0.5f, -0.5f),
                 Packed(WithAlpha(Shaded(color, 0.45f), 0.55f * color.a), alpha), rounding, 0, Stroke(1.5f * s));
    draw.AddLine(Plus(Min(r), rounding, 2.5f * s), ImVec2(r.x + r.width - rounding, r.y + 2.5f * s),
                 Packed(WithAlpha(kWhite, 0.10f * color.a), alpha), Stroke(1.0f * s));
}

void WidgetPainter::PaintImage(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    ImDrawList& draw = *frame.draw;
    const Image& image = static_cast<const Image&>(*shown.widget);
    const float fill = image.FillAmount();
    if (image.color.a * alpha <= kInvisible || !(fill > 0.0f)) return;
    const ImU32 color = Packed(image.color, alpha);
    const float s = frame.scale;

    if (const Button* button = ButtonOf(shown)) {
        // A cooldown over its button: what is left of the wait, as a clock sweep on a round
        // button and rising from the bottom on a flat one.
        const Rect buttonRect = WidgetList::ScreenRectOf(*button, frame.screenSize);
        if (IsRound(buttonRect)) {
            const ImVec2 c = CenterOf(r);
            const float radius = 0.5f * std::min(r.width, r.height);
            Sweep(draw, c, radius, fill, color, Packed(WithAlpha(kWhite, 0.55f), alpha), Stroke(2.0f * s));
            // The wait left, traced along the rim in a light that reads over any background.
            const float from = -0.5f * kPi;
            draw.PathArcTo(c, radius - Stroke(3.5f * s), from, from + 2.0f * kPi * fill);
            draw.PathStroke(Packed(kCooldownArc, alpha), 0, Stroke(3.0f * s));
        } else {
            const float rounding = std::min(12.0f * s, 0.5f * r.height);
            draw.AddRectFilled(ImVec2(r.x, r.y + r.height * (1.0f - fill)), Max(r), color, rounding,
                               fill < 1.0f ? ImDrawFlags_RoundCornersBottom : ImDrawFlags_RoundCornersAll);
        }
        return;
    }
    // A plain image: its colour, filled from the left.
    draw.AddRectFilled(Min(r), ImVec2(r.x + r.width * fill, r.y + r.height), color,
                       std::min(6.0f * s, 0.5f * std::min(r.width, r.height)));
}

float WidgetPainter::TrailOf(const Slider& slider, float value, double now) {
    auto it = std::find_if(trails.begin(), trails.end(), [&](const Trail& t) { return t.slider == &slider; });
    if (it == trails.end()) {
        trails.push_back({&slider, value, value, now});
        return value;
    }
    Trail& t = *it;
    auto litEnd = [&] {
        const double draining = std::max(0.0, now - t.lostAt - kTrailHold);
        return std::max(value, t.from - static_cast<float>(kTrailDrain * draining));
    };
    // A new loss starts the wait again from where the lit part is now.
    if (value < t.last) {
        t.from = std::max(litEnd(), t.last);
        t.lostAt = now;
    }
    t.last = value;
    if (value >= t.from) t.from = value;
    return litEnd();
}

void WidgetPainter::PaintSlider(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    ImDrawList& draw = *frame.draw;
    const Slider& slider = static_cast<const Slider&>(*shown.widget);
    const float s = frame.scale;
    const float value = slider.NormalizedValue();
    const float trail = TrailOf(slider, value, frame.seconds);
    if (alpha <= kInvisible) return;

    const float rounding = 0.5f * r.height;
    ShadowRect(draw, Plus(Min(r), 0.0f, 2.0f * s), Plus(Max(r), 0.0f, 2.0f * s), Packed(kShadow, alpha), rounding);
    {
        SharpFills sharp(draw);  // under the border
        draw.AddRectFilled(Min(r), Max(r), Packed(kBarBack, alpha), rounding);
    }

    const float inset = std::max(1.5f, r.height * 0.16f);
    const Rect inner{r.x + inset, r.y + inset, r.width - 2.0f * inset, r.height - 2.0f * inset};
    const float innerRounding = 0.5f * inner.height;
    if (trail > value)
        draw.AddRectFilled(Min(inner), ImVec2(inner.x + inner.width * trail, inner.y + inner.height),
                           Packed(kBarTrail, alpha), innerRounding);
    if (value > 0.0f) {
        const ImVec2 end(inner.x + inner.width * value, inner.y + inner.height);
        draw.AddRectFilled(Min(inner), end, Packed(slider.color, alpha), innerRounding);
        // Lit from above: a sheen on the upper part, a shade along the bottom, both faint
        // enough inside the fill to need no smoothed edges.
        SharpFills sharp(draw);
        draw.AddRectFilled(ImVec2(inner.x, inner.y), ImVec2(end.x, inner.y + inner.height * 0.38f),
                           Packed(WithAlpha(kWhite, 0.24f), alpha), innerRounding, ImDrawFlags_RoundCornersTop);
        draw.AddRectFilled(ImVec2(inner.x, inner.y + inner.height * 0.78f), end,
                           Packed(WithAlpha(Shaded(slider.color, -0.45f), 0.6f), alpha), innerRounding,
                           ImDrawFlags_RoundCornersBottom);
    }
    draw.AddRect(Min(r), Max(r), Packed(WithAlpha(kWhite, 0.30f), alpha), rounding, 0, Stroke(1.2f * s));
}

void WidgetPainter::PaintButton(const PaintFrame& frame, const ShownWidget& shown, const Rect& rect, float alpha) {
    ImDrawList& draw = *frame.draw;
    const Button& button = static_cast<const Button&>(*shown.widget);
    if (button.invisible) return;
    const float s = frame.scale;
    const bool locked = !button.pressable;
    const bool held = button.IsHeld() && !locked;
    const bool selected = button.selected && !locked;
    // Pressed in a little while held.
    Rect r = rect;
    if (held) {
        const float in = 0.03f * std::min(r.width, r.height);
        r = {r.x + in, r.y + in, r.width - 2.0f * in, r.height - 2.0f * in};
    }
    const Color body = locked     ? kButtonLockedBody
                       : held     ? kButtonHeldBody
                       : selected ? kButtonSelectedBody
                                  : kButtonBody;
    const Color rim = locked     ? kButtonLockedRim
                      : held     ? Shaded(kButtonRim, 0.35f)
                      : selected ? kButtonSelectedRim
                                 : kButtonRim;
    const float rimWidth = Stroke(2.5f * s);
    const float drop = (held ? 1.5f : 3.5f) * s;
    const ImU32 glint = Packed(WithAlpha(kWhite, locked ? 0.08f : 0.22f), alpha);

    if (IsRound(r)) {
        const ImVec2 c = CenterOf(r);
        const float radius = 0.5f * std::min(r.width, r.height);
        ShadowCircle(draw, Plus(c, 0.0f, drop), radius, Packed(kShadow, alpha));
        {
            // The rim covers the body's edge; the well's is soft by its colour.
            SharpFills sharp(draw);
            draw.AddCircleFilled(c, radius, Packed(body, alpha));
            // A darker well inside the rim, a glint along its upper edge.
            draw.AddCircleFilled(c, radius * 0.80f, Packed(WithAlpha(Shaded(body, -0.5f), 0.35f), alpha));
        }
        draw.PathArcTo(c, radius * 0.88f, kPi * 1.15f, kPi * 1.85f);
        draw.PathStroke(glint, 0, Stroke(2.5f * s));
        draw.AddCircle(c, radius - 0.5f * rimWidth, Packed(rim, alpha), 0, rimWidth);
        if (button.hasFocus) FocusRing(draw, r, true, 0.0f, s, frame.seconds, alpha);
        return;
    }
    const float rounding = std::min(14.0f * s, 0.5f * r.height);
    ShadowRect(draw, Plus(Min(r), 0.0f, drop), Plus(Max(r), 0.0f, drop), Packed(kShadow, alpha), rounding);
    {
        SharpFills sharp(draw);  // under the rim
        draw.AddRectFilled(Min(r), Max(r), Packed(body, alpha), rounding);
        draw.AddRectFilled(ImVec2(r.x, r.y + r.height * 0.55f), Max(r),
                           Packed(WithAlpha(Shaded(body, -0.5f), 0.30f), alpha), rounding,
                           ImDrawFlags_RoundCornersBottom);
    }
    draw.AddLine(ImVec2(r.x + rounding, r.y + rimWidth + 1.5f * s),
                 ImVec2(r.x + r.width - rounding, r.y + rimWidth + 1.5f * s), glint, Stroke(1.5f * s));
    const float h = 0.5f * rimWidth;
    draw.AddRect(Plus(Min(r), h, h), Plus(Max(r), -h, -h), Packed(rim, alpha), rounding, 0, rimWidth);
    if (selected) CheckBadge(draw, r, s, alpha);
    if (locked) PaintLock(frame, button, r, alpha);
    if (button.hasFocus) FocusRing(draw, r, false, rounding, s, frame.seconds, alpha);
}

void WidgetPainter::PaintLock(const PaintFrame& frame, const Button& button, const Rect& r, float alpha) {
    // A padlock in the top right corner and, along the bottom, what unlocks the button.
    const float s = frame.scale;
    const float size = std::min(14.0f * s, 0.22f * r.height);
    Padlock(*frame.draw, ImVec2(r.x + r.width - size - 8.0f * s, r.y + 10.0f * s), size, s, alpha);
    if (button.lockedText.empty()) return;
    TextStyle style;
    style.face = FontFace::Bold;
    style.pixelSize = 11.0f * s;
    style.color = kLockText;
    style.alpha = alpha;
    style.align = TextAlign::Center;
    style.lineSpacing = 1.05f;
    style.shadow = std::max(1.0f, std::round(1.0f * s));
    const float lines = 2.0f * style.pixelSize * style.lineSpacing;
    const float pad = 4.0f * s;
    DrawTextIn(*frame.draw, *frame.fonts, button.lockedText,
               Rect{r.x + pad, r.y + r.height - lines - pad, r.width - 2.0f * pad, lines + pad}, style);
}

void WidgetPainter::PaintLabel(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    const TextLabel& label = static_cast<const TextLabel&>(*shown.widget);
    if (label.text.empty()) return;
    const Button* button = ButtonOf(shown);
    // A button's label sits centred; text in a box reads from its top left (the dialogue box);
    // other labels follow their anchor: centred on a centre line (a boss's name, a death
    // menu's title), from the left otherwise.
    const bool centred = button || (!shown.inBox && (label.anchor == Anchor::Center || label.anchor == Anchor::Top ||
                                                     label.anchor == Anchor::Bottom));
    TextStyle style;
    style.pixelSize = label.fontSize * frame.scale;
    // Labels, names and titles in bold; running text in the regular face.
    style.face = (button || label.fontSize >= 30.0f || label.rect.height <= label.fontSize * 1.7f) ? FontFace::Bold
                                                                                                   : FontFace::Regular;
    style.color = label.color;
    style.alpha = alpha * (button && !button->CanBePressed() ? 0.45f : 1.0f);
    style.align = centred ? TextAlign::Center : TextAlign::Left;
    style.middle = centred;
    style.shadow = std::max(1.0f, std::round(1.5f * frame.scale));
    DrawTextIn(*frame.draw, *frame.fonts, label.text, r, style);
}

void WidgetPainter::PaintToggle(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    ImDrawList& draw = *frame.draw;
    const Toggle& toggle = static_cast<const Toggle&>(*shown.widget);
    const bool on = toggle.IsOn();
    const float s = frame.scale;
    // A switch: a pill track with its knob at the right when on.
    const float height = std::min(r.height, r.width * 0.55f);
    const float width = std::min(r.width, height * 1.9f);
    const Rect track{r.x + (r.width - width) * 0.5f, r.y + (r.height - height) * 0.5f, width, height};
    const float rounding = 0.5f * height;
    ShadowRect(draw, Plus(Min(track), 0.0f, 2.0f * s), Plus(Max(track), 0.0f, 2.0f * s), Packed(kShadow, alpha),
               rounding);
    draw.AddRectFilled(Min(track), Max(track), Packed(on ? kToggleOn : kToggleOff, alpha), rounding);
    draw.AddRect(Min(track), Max(track), Packed(WithAlpha(kWhite, 0.28f), alpha), rounding, 0, Stroke(1.2f * s));
    const float knobRadius = rounding - Stroke(3.0f * s);
    const ImVec2 knob(on ? track.x + track.width - rounding : track.x + rounding, track.y + rounding);
    ShadowCircle(draw, Plus(knob, 0.0f, 1.5f * s), knobRadius, Packed(kShadow, alpha));
    draw.AddCircleFilled(knob, knobRadius, Packed(WithAlpha(kWhite, 0.96f), alpha));
    if (toggle.hasFocus) FocusRing(draw, track, false, rounding, s, frame.seconds, alpha);
}

void WidgetPainter::PaintStick(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha) {
    ImDrawList& draw = *frame.draw;
    const VirtualStick& stick = static_cast<const VirtualStick&>(*shown.widget);
    const float s = frame.scale;
    // The knob's rect follows the thumb; its rest lies `offset` back (the offset counts y up).
    const ImVec2 knob = CenterOf(r);
    const Vec2 offset = stick.Offset();
    const ImVec2 rest(knob.x - offset.x * s, knob.y + offset.y * s);
    const float ring = WidgetList::StickReach(stick) * s;
    const float knobRadius = 0.5f * std::min(r.width, r.height);
    const bool dragged = offset.x != 0.0f || offset.y != 0.0f;

    {
        SharpFills sharp(draw);  // under the ring
        draw.AddCircleFilled(rest, ring, Packed({0.0f, 0.0f, 0.0f, 0.26f}, alpha));
    }
    draw.AddCircle(rest, ring - Stroke(1.5f * s), Packed(WithAlpha(kWhite, dragged ? 0.55f : 0.35f), alpha), 0,
                   Stroke(3.0f * s));
    draw.AddCircle(rest, std::max(stick.movementRange, 0) * s, Packed(WithAlpha(kWhite, 0.10f), alpha), 0,
                   Stroke(1.0f * s));
    // Arrow marks on the axes the stick moves along.
    const ImU32 mark = Packed(WithAlpha(kWhite, 0.40f), alpha);
    const float at = ring * 0.80f;
    const float size = Stroke(7.0f * s);
    auto arrow = [&](float dx, float dy) {
        const ImVec2 tip(rest.x + dx * (at + size), rest.y + dy * (at + size));
        const ImVec2 left(rest.x + dx * at - dy * size, rest.y + dy * at + dx * size);
        const ImVec2 right(rest.x + dx * at + dy * size, rest.y + dy * at - dx * size);
        draw.AddTriangleFilled(tip, left, right,
                               mark);  // clockwise on screen, for the smoothed edge
    };
    if (stick.axes != StickAxes::Vertical) {
        arrow(1.0f, 0.0f);
        arrow(-1.0f, 0.0f);
    }
    if (stick.axes != StickAxes::Horizontal) {
        arrow(0.0f, -1.0f);
        arrow(0.0f, 1.0f);
    }

    ShadowCircle(draw, Plus(knob, 0.0f, 3.0f * s), knobRadius, Packed(kShadow, alpha));
    draw.AddCircleFilled(knob, knobRadius, Packed({0.90f, 0.91f, 0.95f, dragged ? 0.92f : 0.75f}, alpha));
    draw.AddCircle(knob, knobRadius * 0.62f, Packed({0.45f, 0.47f, 0.56f, 0.55f}, alpha), 0, Stroke(2.0f * s));
    draw.PathArcTo(knob, knobRadius * 0.84f, kPi * 1.15f, kPi * 1.85f);
    draw.PathStroke(Packed(WithAlpha(kWhite, 0.7f), alpha), 0, Stroke(2.0f * s));
}

}  // namespace velmora
