#pragma once
// What every on-screen widget has: its rectangle on the 1280 × 720 reference screen (origin
// top left, y down) and the anchor that places it on screens of other shapes. A widget is
// shown while it is active and enabled; the renderer draws it and sends it the player's
// presses.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Rect.h"

namespace velmora {

class Widget : public Behaviour {
public:
    // Reference units.
    static constexpr Vec2 kReferenceSize{1280.0f, 720.0f};

    Rect rect;
    Anchor anchor = Anchor::TopLeft;
    // The menu's focus is on this widget: Enter and the pad's A press it, and the HUD rings it.
    // Set by MenuFocus, never loaded or copied.
    bool hasFocus = false;

    // The rectangle on a screen of `screenSize` pixels: scaled by the screen's height / 720 and
    // kept at its scaled distance from its anchor.
    Rect ScreenRect(Vec2 screenSize) const;
    // A point of such a screen in reference units, as this widget's rect sees it (the inverse
    // of ScreenRect's mapping).
    Vec2 ToReference(Vec2 screenPoint, Vec2 screenSize) const;

protected:
    // The widget's own fields, for the Describe of each widget class.
    template <class T>
    static void DescribeWidget(Fields<T>& f) {
        f("rect", static_cast<Rect T::*>(&Widget::rect));
        f("anchor", static_cast<Anchor T::*>(&Widget::anchor));
    }
};

}  // namespace velmora
