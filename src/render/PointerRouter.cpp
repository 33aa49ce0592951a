#include "render/PointerRouter.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Advertising.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"
#include "render/ControlHints.h"
#include "render/HudOverlayLayout.h"

namespace velmora {
namespace {

// A panel fainter than this is a grouping box the player cannot see: pointers pass it.
constexpr float kVisibleAlpha = 0.01f;

bool Over(const Widget& widget, glm::vec2 screenPoint, glm::vec2 screenSize) {
    return WidgetList::ScreenRectOf(widget, screenSize).Contains(screenPoint);
}

bool OverStick(const VirtualStick& stick, glm::vec2 screenPoint, glm::vec2 screenSize) {
    if (Over(stick, screenPoint, screenSize)) return true;
    const Vec2 point = stick.ToReference(screenPoint, screenSize);
    return glm::length(point - WidgetList::StickRest(stick)) <= WidgetList::StickReach(stick);
}

// Where the widget is drawn: its hint while the controls are shrunk, else its own rect.
Rect DrawnRect(const ShownWidget& shown, glm::vec2 screenSize) {
    return shown.hint ? shown.hint->ScreenRect(screenSize) : WidgetList::ScreenRectOf(*shown.widget, screenSize);
}

Rect AchievementsClose(glm::vec2 screenSize) {
    const int rows = static_cast<int>(Engine::Current().Services().Achievements().size());
    return AchievementsLayout(screenSize, rows).close;
}

std::uint64_t SceneLoads() { return Engine::HasCurrent() ? Engine::Current().SceneLoadCount() : 0; }

}  // namespace

const ShownWidget* PointerRouter::TargetAt(const std::vector<ShownWidget>& shown, glm::vec2 screenPoint,
                                           glm::vec2 screenSize) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->hidden) continue;
        const Widget& widget = *it->widget;
        switch (it->kind) {
            case WidgetKind::Button:
            case WidgetKind::Toggle:
                if (DrawnRect(*it, screenSize).Contains(screenPoint)) return &*it;
                break;
            case WidgetKind::VirtualStick:
                if (OverStick(static_cast<const VirtualStick&>(widget), screenPoint, screenSize)) return &*it;
                break;
            case WidgetKind::Panel:
                if (static_cast<const Panel&>(widget).color.a * it->openness > kVisibleAlpha &&
                    Over(widget, screenPoint, screenSize))
                    return &*it;
                break;
            default: break;  // labels, images and bars let pointers through
        }
    }
    // Nothing drawn there: the controls shrunk to hints or hidden still take a touch where their
    // full-size selves would be, which is where a touch player's thumb goes.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (!it->hint && !it->hidden) continue;
        if (it->kind == WidgetKind::Button && Over(*it->widget, screenPoint, screenSize)) return &*it;
        if (it->kind == WidgetKind::VirtualStick &&
            OverStick(static_cast<const VirtualStick&>(*it->widget), screenPoint, screenSize))
            return &*it;
    }
    return nullptr;
}

void PointerRouter::PointerDown(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene& scene) {
    // A down without its up (a lost event): the old press ends unclicked.
    if (Find(pointerId)) PointerCancel(pointerId);

    Capture capture{pointerId, Holds::Nothing, nullptr, &scene, SceneLoads(), Rect{}};
    if (!TakeByOverlay(capture, screenPoint, screenSize)) {
        list.Gather(scene, hints);
        if (const ShownWidget* target = TargetAt(list.Widgets(), screenPoint, screenSize)) {
            switch (target->kind) {
                case WidgetKind::Button: {
                    auto* button = static_cast<Button*>(target->widget);
                    // An unpressable button still keeps the pointer off what lies under it; it
                    // is not held, but a click on it says why it is locked.
                    if (!button->pressable) {
                        capture.holds = Holds::LockedButton;
                        capture.widget = button;
                    } else if (button->CanBePressed() && !button->IsHeld()) {
                        button->Press();
                        capture.holds = Holds::Button;
                        capture.widget = button;
                        capture.pressedOn = DrawnRect(*target, screenSize);
                    }
                    break;
                }
                case WidgetKind::VirtualStick: {
                    auto* stick = static_cast<VirtualStick*>(target->widget);
                    const bool taken = std::any_of(captures.begin(), captures.end(),
                                                   [&](const Capture& c) { return c.widget == stick; });
                    if (!taken) {
                        stick->OnPointerDown(stick->ToReference(screenPoint, screenSize));
                        capture.holds = Holds::Stick;
                        capture.widget = stick;
                    }
                    break;
                }
                case WidgetKind::Toggle:
                    capture.holds = Holds::Toggle;
                    capture.widget = target->widget;
                    break;
                default: break;
            }
        }
    }
    captures.push_back(capture);
}

void PointerRouter::PointerMove(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene&) {
    Capture* capture = Find(pointerId);
    if (!capture || capture->holds != Holds::Stick || !Alive(*capture)) return;
    auto* stick = static_cast<VirtualStick*>(capture->widget);
    stick->OnDrag(stick->ToReference(screenPoint, screenSize));
}

void PointerRouter::PointerUp(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene&) {
    Capture* capture = Find(pointerId);
    if (!capture) return;
    Capture let = *capture;
    // Forgotten first: a click may load a scene or press again through the router.
    Forget(pointerId);
    Let(let, true, screenPoint, screenSize);
}

void PointerRouter::PointerCancel(int pointerId) {
    Capture* capture = Find(pointerId);
    if (!capture) return;
    Capture let = *capture;
    Forget(pointerId);
    Let(let, false, {}, {});
}

void PointerRouter::CancelAll() {
    while (!captures.empty()) PointerCancel(captures.back().pointerId);
}

const Widget* PointerRouter::Holding(int pointerId) const {
    for (const Capture& c : captures)
        if (c.pointerId == pointerId) return c.holds == Holds::LockedButton ? nullptr : c.widget;
    return nullptr;
}

PointerRouter::Capture* PointerRouter::Find(int pointerId) {
    for (Capture& c : captures)
        if (c.pointerId == pointerId) return &c;
    return nullptr;
}

void PointerRouter::Forget(int pointerId) {
    captures.erase(
        std::remove_if(captures.begin(), captures.end(), [&](const Capture& c) { return c.pointerId == pointerId; }),
        captures.end());
}

bool PointerRouter::Alive(const Capture& capture) const {
    if (!capture.widget || !Engine::HasCurrent()) return false;
    Engine& engine = Engine::Current();
    if (!engine.HasScene() || &engine.GetScene() != capture.scene || engine.SceneLoadCount() != capture.sceneLoad)
        return false;
    // Compared, never followed: the widget may have been freed.
    const auto& all = capture.scene->AllBehaviours();
    return std::find(all.begin(), all.end(), static_cast<Behaviour*>(capture.widget)) != all.end();
}

void PointerRouter::Let(Capture& capture, bool click, glm::vec2 screenPoint, glm::vec2 screenSize) {
    switch (capture.holds) {
        case Holds::Button: {
            if (!Alive(capture)) break;
            auto* button = static_cast<Button*>(capture.widget);
            // Read before the release, whose calls may move or hide the button. Still on it: on the
            // button, or on the hint it was pressed on (the layout grows back under the pointer).
            const bool clicked =
                click && (Over(*button, screenPoint, screenSize) || capture.pressedOn.Contains(screenPoint));
            button->Release();
            if (clicked) button->Click();
            break;
        }
        case Holds::LockedButton:
            // Refused by the button, which puts what unlocks it on screen.
            if (click && Alive(capture) && Over(*capture.widget, screenPoint, screenSize))
                static_cast<Button*>(capture.widget)->Click();
            break;
        case Holds::Stick:
            if (Alive(capture)) static_cast<VirtualStick*>(capture.widget)->OnRelease();
            break;
        case Holds::Toggle:
            if (click && Alive(capture) && Over(*capture.widget, screenPoint, screenSize))
                static_cast<Toggle*>(capture.widget)->Click();
            break;
        case Holds::AdClose:
            if (click && Engine::HasCurrent() && Engine::Current().Ads().ShowingCard() &&
                AdCardLayout(screenSize).close.Contains(screenPoint))
                Engine::Current().Ads().CloseShowingAd();
            break;
        case Holds::AchievementsClose:
            if (click && Engine::HasCurrent() && Engine::Current().Services().IsAchievementsUIShowing() &&
                AchievementsClose(screenSize).Contains(screenPoint))
                Engine::Current().Services().CloseAchievementsUI();
            break;
        case Holds::Nothing: break;
    }
}

bool PointerRouter::TakeByOverlay(Capture& capture, glm::vec2 screenPoint, glm::vec2 screenSize) {
    if (!Engine::HasCurrent()) return false;
    Engine& engine = Engine::Current();
    // The ad lies over everything, the achievements screen over the game; both take every
    // pointer, and only their "×" does anything.
    if (engine.Ads().ShowingCard()) {
        if (AdCardLayout(screenSize).close.Contains(screenPoint)) capture.holds = Holds::AdClose;
        return true;
    }
    if (engine.Services().IsAchievementsUIShowing()) {
        if (AchievementsClose(screenSize).Contains(screenPoint)) capture.holds = Holds::AchievementsClose;
        return true;
    }
    return false;
}

}  // namespace velmora
