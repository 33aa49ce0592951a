/*
 * Flattens the scene's tree of objects into a list of active widgets, each with its kind, its
 * openness and what it inherits from its ancestors. Gather walks the tree twice over: the first
 * pass sets full-screen panels aside as menus, and the second appends their subtrees, so they
 * follow everything else in the list. The static helpers work out geometry and openness from
 * single widgets or objects.
 */
#include "render/WidgetList.h"

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"
#include "platform/ui/Widget.h"
#include "render/ControlHints.h"

namespace velmora {

// The first match wins, so a type derived from an earlier one in this chain gets the earlier kind.
WidgetKind WidgetList::KindOf(const Widget& widget) {
    if (dynamic_cast<const Button*>(&widget)) return WidgetKind::Button;
    if (dynamic_cast<const TextLabel*>(&widget)) return WidgetKind::TextLabel;
    if (dynamic_cast<const Image*>(&widget)) return WidgetKind::Image;
    if (dynamic_cast<const Slider*>(&widget)) return WidgetKind::Slider;
    if (dynamic_cast<const Panel*>(&widget)) return WidgetKind::Panel;
    if (dynamic_cast<const Toggle*>(&widget)) return WidgetKind::Toggle;
    if (dynamic_cast<const VirtualStick*>(&widget)) return WidgetKind::VirtualStick;
    return WidgetKind::Other;
}

bool WidgetList::CoversScreen(const Rect& r) {
    const Vec2 full = Widget::kReferenceSize;
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= full.x && r.y + r.height >= full.y;
}

Rect WidgetList::ScreenRectOf(const Widget& widget, Vec2 screenSize) {
    // A rectangle covering the reference area takes the whole screen whatever its aspect ratio,
    // bypassing the widget's own mapping.
    if (CoversScreen(widget.rect)) return {0.0f, 0.0f, screenSize.x, screenSize.y};
    return widget.ScreenRect(screenSize);
}

float WidgetList::OpennessOf(const SceneObject& object) {
    const AnimationController* controller = object.Get<AnimationController>();
    // Without an active controller that has the parameter, an object counts as fully open.
    if (!controller || !controller->IsActiveAndEnabled() || !controller->HasParameter(kOpenParameter)) return 1.0f;
    if (!controller->GetBool(kOpenParameter)) return 0.0f;
    // The state entered when the box opens runs its clip once: the box slides in with it.
    const float t = controller->CurrentState().normalizedTime;
    // Time past the clip's end still means fully open: 1.4 gives 1.
    return std::clamp(t, 0.0f, 1.0f);
}

Vec2 WidgetList::StickRest(const VirtualStick& stick) {
    // The knob sits at rest + offset, its offset counted y up.
    const Vec2 offset = stick.Offset();
    // The rectangle follows the knob, so the offset is taken back out, with y flipped. A centre of
    // (200, 800) with offset (30, 40) gives a rest of (170, 840).
    return stick.rect.Center() - Vec2(offset.x, -offset.y);
}

float WidgetList::StickReach(const VirtualStick& stick) {
    const float knobRadius = 0.5f * std::min(stick.rect.width, stick.rect.height);
    // A range of 50 with a 100 × 80 knob reaches 50 + 40 = 90; a negative range counts as 0.
    return static_cast<float>(std::max(stick.movementRange, 0)) + knobRadius;
}

bool WidgetList::IsMenu(const SceneObject& object) {
    const Panel* panel = object.Get<Panel>();
    return panel && panel->IsActiveAndEnabled() && CoversScreen(panel->rect);
}

void WidgetList::Gather(const Scene& scene, ControlHints* hints) {
    shown.clear();
    menus.clear();
    // Only this pass adds to `menus`; the next one visits with inMenu set, so the list does not
    // change while it is being iterated.
    for (const SceneObject* root : scene.Roots()) Visit(*root, 1.0f, false, false, false);
    // Menus inside a menu keep their place in it.
    for (const Pending& menu : menus) Visit(*menu.object, menu.openness, menu.parentIsButton, false, true);
    if (hints) hints->Mark(shown);
}

void WidgetList::Visit(const SceneObject& object, float openness, bool parentIsButton, bool inBox, bool inMenu) {
    if (!object.IsActiveInScene() || object.IsDestroyed()) return;
    // Tested before the object's own openness is multiplied in, so that factor is applied once,
    // when the second pass visits the menu. The stored value holds only the ancestors' share.
    if (!inMenu && IsMenu(object)) {
        menus.push_back({&object, openness, parentIsButton});
        return;
    }
    openness *= OpennessOf(object);
    // Openness multiplies down the tree, so 0.5 inside 0.5 gives 0.25. At zero the whole subtree
    // is dropped, and the negated test drops NaN as well.
    if (!(openness > 0.0f)) return;
    for (const auto& behaviour : object.Behaviours()) {
        auto* widget = dynamic_cast<Widget*>(behaviour.get());
        if (!widget || !widget->IsActiveAndEnabled()) continue;
        shown.push_back({widget, KindOf(*widget), openness, parentIsButton, inBox});
    }
    // A disabled button's label still belongs to it.
    const bool isButton = object.Get<Button>() != nullptr;
    const Panel* panel = object.Get<Panel>();
    // The panel's own entry keeps the inherited flag; only its descendants count as inside the
    // box, at any depth.
    const bool childrenInBox = inBox || (panel && !CoversScreen(panel->rect));
    for (const SceneObject* child : object.Children()) Visit(*child, openness, isButton, childrenInBox, inMenu);
}

}  // namespace velmora
