#include "render/HitFeedbackPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/HudDraw.h"
#include "render/PartPlacement.h"

namespace velmora {
namespace {

// The bar's look: a dark case, the health in red, the part just lost lit warm.
constexpr Color kCase{0.05f, 0.04f, 0.05f, 0.82f};
constexpr Color kHealth{0.86f, 0.18f, 0.12f, 1.0f};
constexpr Color kLost{1.0f, 0.9f, 0.62f, 0.95f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.35f};
// A HUD bar's flash: a light wash over it and a bright ring around it.
constexpr Color kFlashWash{1.0f, 1.0f, 0.95f, 0.55f};
constexpr Color kFlashRing{1.0f, 0.93f, 0.7f, 0.95f};
// A look taller than this is taken as this tall (distance units).
constexpr float kTallest = 8.0f;
// The rig joint that carries the head.
constexpr std::string_view kHeadJoint = "head";
// Pixels a bar's middle may lie off the screen before it is left out.
constexpr float kOffScreen = 40.0f;

bool CoversScreen(const Rect& r, Vec2 screen) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= screen.x && r.y + r.height >= screen.y;
}

}  // namespace

std::optional<Vec3> HitFeedbackPainter::BarPoint(const Visual& visual) {
    const Vec3 feet = visual.Object().Position();
    if (!parts::Finite(feet)) return std::nullopt;
    // Over the head where the rig has one: a spear held up or a raised club is not the top.
    float top = 0.0f;
    bool head = false;
    for (const VisualPart& part : visual.parts)
        if (part.joint == kHeadJoint && visual.IsShown(part)) {
            top = std::max(top, part.position.y + 0.5f * part.size.y);
            head = true;
        }
    const float height = head ? std::clamp(top * std::abs(visual.Object().WorldScale().y), 0.0f, kTallest)
                              : parts::RestHeight(visual, kTallest);
    if (!std::isfinite(height)) return std::nullopt;
    return feet + Vec3(0.0f, height + kAboveHead, 0.0f);
}

void HitFeedbackPainter::PaintOverheadBars(const PaintFrame& frame, const Scene& scene) const {
    const Camera* camera = FindDrawingCamera(scene);
    const glm::ivec2 size(static_cast<int>(frame.screenSize.x), static_cast<int>(frame.screenSize.y));
    const std::optional<CameraView> view = camera ? MakeCameraView(*camera, size) : std::nullopt;
    if (!view) return;
    const double now = GameTime::time;
    for (const Behaviour* b : scene.AllBehaviours()) {
        if (typeid(*b) != typeid(Visual) || !b->IsActiveAndEnabled() || b->Object().IsDestroyed()) continue;
        const auto& visual = static_cast<const Visual&>(*b);
        const HealthShown& shown = visual.healthShown;
        if (shown.at < 0.0) continue;
        const double age = now - shown.at;
        const float lasts = shown.fraction > 0.0f ? kBarSeconds : kEmptyBarSeconds;
        if (!(age >= 0.0) || age >= lasts) continue;
        const std::optional<Vec3> point = BarPoint(visual);
        const std::optional<glm::vec2> pixel =
            point ? ProjectToPixels(view->viewProjection, *point, size) : std::nullopt;
        if (!pixel || pixel->x < -kOffScreen || pixel->y < -kOffScreen || pixel->x > frame.screenSize.x + kOffScreen ||
            pixel->y > frame.screenSize.y + kOffScreen)
            continue;
        PaintBar(frame, visual, *pixel, now);
    }
}

void HitFeedbackPainter::PaintBar(const PaintFrame& frame, const Visual& visual, Vec2 at, double now) const {
    const HealthShown& shown = visual.healthShown;
    const float age = static_cast<float>(now - shown.at);
    const float lasts = shown.fraction > 0.0f ? kBarSeconds : kEmptyBarSeconds;
    const float alpha = std::clamp((lasts - age) / kBarFadeSeconds, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    ImDrawList& draw = *frame.draw;
    const float s = frame.scale;
    const float width = kBarWidth * s, height = kBarHeight * s;
    // The bar's bottom edge sits on the point over the head.
    const Rect r{std::round(at.x - 0.5f * width), std::round(at.y - height), std::round(width), std::round(height)};
    const float rounding = 0.5f * r.height;
    {
        SharpFills sharp(draw);
        draw.AddRectFilled(Min(r), Max(r), Packed(kCase, alpha), rounding);
    }
    const float inset = std::max(1.0f, std::round(1.5f * s));
    const Rect inner{r.x + inset, r.y + inset, r.width - 2.0f * inset, r.height - 2.0f * inset};
    const float innerRounding = 0.5f * inner.height;
    // The lost part: held, then drained toward what is left.
    const float drain = std::clamp((age - kTrailHold) / kTrailDrainSeconds, 0.0f, 1.0f);
    const float trail = shown.before + (shown.fraction - shown.before) * drain;
    if (trail > shown.fraction)
        draw.AddRectFilled(Min(inner), ImVec2(inner.x + inner.width * trail, inner.y + inner.height),
                           Packed(kLost, alpha), innerRounding);
    if (shown.fraction > 0.0f)
        draw.AddRectFilled(Min(inner), ImVec2(inner.x + inner.width * shown.fraction, inner.y + inner.height),
                           Packed(kHealth, alpha), innerRounding);
    draw.AddRect(Min(r), Max(r), Packed(kEdge, alpha), rounding, 0, Stroke(1.0f * s));
}

void HitFeedbackPainter::PaintBarFlashes(const PaintFrame& frame, const std::vector<ShownWidget>& widgets) const {
    // A menu over the game hides the HUD under it; a flash must not show through.
    for (const ShownWidget& shown : widgets)
        if (shown.kind == WidgetKind::Panel &&
            CoversScreen(WidgetList::ScreenRectOf(*shown.widget, frame.screenSize), frame.screenSize))
            return;
    const double now = GameTime::time;
    ImDrawList& draw = *frame.draw;
    for (const ShownWidget& shown : widgets) {
        if (shown.kind != WidgetKind::Slider) continue;
        const auto& slider = static_cast<const Slider&>(*shown.widget);
        const float strength = slider.hitFlash.Strength(now, kBarFlashSeconds) * std::clamp(shown.openness, 0.0f, 1.0f);
        if (strength <= 0.0f) continue;
        const Rect r = WidgetList::ScreenRectOf(slider, frame.screenSize);
        const float rounding = 0.5f * r.height;
        draw.AddRectFilled(Min(r), Max(r), Packed(kFlashWash, strength), rounding);
        const float grow = 2.0f * frame.scale;
        draw.AddRect(ImVec2(r.x - grow, r.y - grow), ImVec2(r.x + r.width + grow, r.y + r.height + grow),
                     Packed(kFlashRing, strength), rounding + grow, 0, Stroke(2.5f * frame.scale));
    }
}

}  // namespace velmora
