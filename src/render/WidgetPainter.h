#pragma once
// Draws each kind of widget from its model into a Dear ImGui draw list, scaled from the
// 1280 × 720 reference screen to the window: panels, images (cooldowns as a sweep over their
// button), health bars, buttons with their held, chosen and locked looks (a padlock and what
// unlocks it), text labels, toggles and the virtual stick, and the ring around the widget the
// menu's focus is on. It reads the widgets and changes nothing in them.

#include <vector>

#include "platform/scene/Placement.h"
#include "platform/ui/Rect.h"
#include "render/WidgetList.h"

struct ImDrawList;

namespace velmora {

class Button;
class HudFonts;
class Slider;

struct PaintFrame {
    ImDrawList* draw = nullptr;
    const HudFonts* fonts = nullptr;
    Vec2 screenSize{0.0f};
    float scale = 1.0f;    // pixels per reference unit
    double seconds = 0.0;  // real time, for what moves on its own (a health bar's lit part)
};

class WidgetPainter {
public:
    void Paint(const PaintFrame& frame, const ShownWidget& shown);
    // A new scene: what was kept about the old one's health bars goes.
    void Forget() { trails.clear(); }

    // Seconds a health bar's lost part stays lit before it drains.
    static constexpr float kTrailHold = 0.35f;
    // Fraction of the bar the lit part drains per second.
    static constexpr float kTrailDrain = 0.9f;

private:
    // The lit part of a bar that just lost value, so a hit reads at a glance.
    struct Trail {
        const Slider* slider;
        float last;     // the bar's value at the last paint, 0..1
        float from;     // where the lit part ended when the last loss came, 0..1
        double lostAt;  // real time of that loss, seconds
    };

    void PaintPanel(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintImage(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintSlider(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintButton(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintLock(const PaintFrame& frame, const Button& button, const Rect& r, float alpha);
    void PaintLabel(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintToggle(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    void PaintStick(const PaintFrame& frame, const ShownWidget& shown, const Rect& r, float alpha);
    float TrailOf(const Slider& slider, float value, double now);

    std::vector<Trail> trails;
};

}  // namespace velmora
