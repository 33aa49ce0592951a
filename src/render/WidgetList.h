#pragma once
// The widgets a frame shows, in drawing order: scene order, parents before their children,
// so later ones lie on top. A panel that covers the whole screen is a menu over the game (a
// death menu, the win panel): it and everything under it come after the other widgets, in
// scene order among such menus, wherever they sit in the scene (the death menu hangs under
// the hero, before the controls). The painter draws the list front to back; the pointer
// router walks it backwards to find what a touch lands on. Only widgets that are active and
// enabled are in it, and nothing inside a box that its animation controller keeps closed (the
// dialogue box: bool "IsOpen").

#include <cstdint>
#include <vector>

#include "platform/scene/Placement.h"
#include "platform/ui/Rect.h"

namespace velmora {

class ControlHints;
class Scene;
class SceneObject;
struct HintChip;
class VirtualStick;
class Widget;

enum class WidgetKind { Panel, Image, Slider, Button, TextLabel, Toggle, VirtualStick, Other };

struct ShownWidget {
    Widget* widget = nullptr;
    WidgetKind kind = WidgetKind::Other;
    // 0..1: how far the box the widget sits in has opened; 1 outside such boxes.
    float openness = 1.0f;
    // The widget's object is a child of a button's object (its label, its cooldown image).
    bool onButton = false;
    // The widget lies inside a box: a panel smaller than the screen above it (the dialogue
    // box's name and sentence).
    bool inBox = false;
    // Drawn as this small hint instead of at its rect while keys or a pad are in use: an action
    // button, its label and its cooldown (see ControlHints). nullptr in the full layout.
    const HintChip* hint = nullptr;
    // Not drawn, though pointers still reach it at its rect (the stick while keys steer).
    bool hidden = false;
};

class WidgetList {
public:
    // The bool parameter of a box's animation controller that shows it.
    static constexpr const char* kOpenParameter = "IsOpen";

    // Collects the shown widgets of `scene`; the list's room is kept from frame to frame.
    // `hints`, when given, marks the on-screen controls that are drawn as small hints.
    void Gather(const Scene& scene, ControlHints* hints = nullptr);
    const std::vector<ShownWidget>& Widgets() const { return shown; }

    static WidgetKind KindOf(const Widget& widget);
    // The widget's rectangle in pixels. A rect that covers the whole reference screen (a death
    // menu's backdrop) covers every screen, whatever its shape.
    static Rect ScreenRectOf(const Widget& widget, Vec2 screenSize);
    // 0 closed .. 1 open for an object whose animation controller has "IsOpen"; 1 otherwise.
    static float OpennessOf(const SceneObject& object);

    // The stick's knob at rest, reference units (y down, like its rect).
    static Vec2 StickRest(const VirtualStick& stick);
    // Reference units from rest to the farthest the knob's edge goes: the stick's ring, and the
    // area a thumb may land on to take it.
    static float StickReach(const VirtualStick& stick);

private:
    struct Pending {
        const SceneObject* object;
        float openness;
        bool parentIsButton;
    };
    void Visit(const SceneObject& object, float openness, bool parentIsButton, bool inBox, bool inMenu);
    // A shown panel on the object covers the screen.
    static bool IsMenu(const SceneObject& object);
    // The rect covers the whole reference screen.
    static bool CoversScreen(const Rect& rect);

    std::vector<ShownWidget> shown;
    std::vector<Pending> menus;  // screen-covering panels, drawn after the rest
};

}  // namespace velmora
