#include "platform/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Advertising.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"

namespace velmora {
namespace {

bool Calls(const Button& button, std::string_view call) {
    for (const auto* list : {&button.onClick, &button.onPress})
        for (const OperationBinding& b : *list)
            if (b.call == call) return true;
    return false;
}

bool CoversScreen(const Rect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= Widget::kReferenceSize.x &&
           r.y + r.height >= Widget::kReferenceSize.y;
}

// A panel over the whole screen: a menu over the game.
bool IsMenu(const SceneObject& object) {
    const Panel* panel = object.Get<Panel>();
    return panel && panel->IsActiveAndEnabled() && CoversScreen(panel->rect);
}

// The screens of the SDK stand-ins lie over everything and take every key.
bool OverlayShows() {
    return Advertising::Shared().ShowingCard() != nullptr || GameServices::Shared().IsAchievementsUIShowing();
}

void CloseOverlay() {
    if (Advertising::Shared().ShowingCard())
        Advertising::Shared().CloseShowingAd();
    else if (GameServices::Shared().IsAchievementsUIShowing())
        GameServices::Shared().CloseAchievementsUI();
}

bool IsConfirm(const ControlEvent& e) {
    return e.action == ControlAction::Attack || e.action == ControlAction::Interact || e.menu == MenuCommand::Confirm;
}

bool IsBack(const ControlEvent& e) { return e.action == ControlAction::Pause || e.menu == MenuCommand::Back; }

// The direction of a move on the y-down reference screen, or (0, 0).
Vec2 DirectionOf(MenuCommand move) {
    switch (move) {
        case MenuCommand::Up: return {0.0f, -1.0f};
        case MenuCommand::Down: return {0.0f, 1.0f};
        case MenuCommand::Left: return {-1.0f, 0.0f};
        case MenuCommand::Right: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

// The stretch two rects share across a move's direction (their columns for up and down, their
// rows for left and right): above 0 when they overlap there.
float SharedSpan(const Rect& a, const Rect& b, Vec2 direction) {
    if (direction.x != 0.0f) return std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
}

}  // namespace

void MenuFocus::Forget() {
    menus.clear();
    choices.clear();
    previous.clear();
    beneath.clear();
    panel = nullptr;
    focused = nullptr;
    marked = nullptr;
    shows = false;
    overlay = false;
    stickKnown = false;
}

void MenuFocus::FindMenus(const SceneObject& object) {
    if (!object.IsActiveInScene() || object.IsDestroyed()) return;
    if (IsMenu(object)) menus.push_back(&object);
    // A menu inside a menu lies over it.
    for (const SceneObject* child : object.Children()) FindMenus(*child);
}

void MenuFocus::Collect(const SceneObject& object) {
    if (!object.IsActiveInScene() || object.IsDestroyed()) return;
    for (const auto& behaviour : object.Behaviours()) {
        if (auto* button = dynamic_cast<Button*>(behaviour.get())) {
            if (button->IsActiveAndEnabled() && !button->invisible) choices.push_back(button);
        } else if (auto* toggle = dynamic_cast<Toggle*>(behaviour.get())) {
            if (toggle->IsActiveAndEnabled()) choices.push_back(toggle);
        }
    }
    for (const SceneObject* child : object.Children()) Collect(*child);
}

void MenuFocus::SortInReadingOrder() {
    // Rows from the top, each read from the left: a widget joins the row above when its centre
    // lies within half a height of the row's first.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Widget* a, const Widget* b) { return a->rect.Center().y < b->rect.Center().y; });
    auto rowStart = choices.begin();
    while (rowStart != choices.end()) {
        const Rect& first = (*rowStart)->rect;
        auto rowEnd = rowStart + 1;
        while (rowEnd != choices.end() &&
               (*rowEnd)->rect.Center().y - first.Center().y < 0.5f * std::min(first.height, (*rowEnd)->rect.height))
            ++rowEnd;
        std::stable_sort(rowStart, rowEnd,
                         [](const Widget* a, const Widget* b) { return a->rect.Center().x < b->rect.Center().x; });
        rowStart = rowEnd;
    }
}

bool MenuFocus::IsChoice(const Widget* widget) const {
    return widget && std::find(choices.begin(), choices.end(), widget) != choices.end();
}

bool MenuFocus::IsShownMenu(const SceneObject* menuPanel) const {
    if (!menuPanel) return !hasStick;
    return std::find(menus.begin(), menus.end(), menuPanel) != menus.end();
}

Widget* MenuFocus::FirstChoice(const std::vector<Widget*>& among) {
    // The choice a menu offers first: back to the game, on to the next level, or try again.
    for (std::string_view call : {"Resume", "Play", "ReloadScene"})
        for (Widget* w : among)
            if (auto* b = dynamic_cast<Button*>(w); b && b->CanBePressed() && Calls(*b, call)) return w;
    return among.empty() ? nullptr : among.front();
}

Button* MenuFocus::BackChoice() const {
    auto find = [&](auto&& matches) -> Button* {
        for (Widget* w : choices)
            if (auto* b = dynamic_cast<Button*>(w); b && b->CanBePressed())
                for (const OperationBinding& binding : b->onClick)
                    if (matches(binding)) return b;
        return nullptr;
    };
    if (Button* b = find([](const OperationBinding& x) { return x.call == "Resume"; })) return b;
    if (Button* b = find([](const OperationBinding& x) { return x.call == "MoveScene" && x.arg == OperationArg(0); }))
        return b;
    if (!panel) return nullptr;
    // A Close: it hides the menu's panel and shows nothing in its place.
    for (Widget* w : choices) {
        auto* b = dynamic_cast<Button*>(w);
        if (!b || !b->CanBePressed()) continue;
        bool hides = false, shows = false;
        for (const OperationBinding& x : b->onClick) {
            if (x.call != "SetActive") continue;
            if (x.arg == OperationArg(true)) shows = true;
            if (x.object == panel && x.arg == OperationArg(false)) hides = true;
        }
        if (hides && !shows) return b;
    }
    return nullptr;
}

void MenuFocus::Update(Scene& scene) {
    if (!stickKnown) {
        // A scene with a stick is played; one without (the main menu) is a menu all through.
        hasStick = std::any_of(scene.AllBehaviours().begin(), scene.AllBehaviours().end(),
                               [](const Behaviour* b) { return dynamic_cast<const VirtualStick*>(b) != nullptr; });
        stickKnown = true;
    }
    overlay = OverlayShows();
    menus.clear();
    for (const SceneObject* root : scene.Roots()) FindMenus(*root);
    const SceneObject* top = menus.empty() ? nullptr : menus.back();
    const bool nowShows = top || !hasStick;

    previous.swap(choices);
    choices.clear();
    if (top) {
        Collect(*top);
    } else if (nowShows) {
        for (const SceneObject* root : scene.Roots()) Collect(*root);
    }
    SortInReadingOrder();

    if (nowShows != shows || top != panel) {
        // Menus that closed meanwhile are forgotten; the one that shows again gets its focus
        // back, and one that opens over another keeps the other's for when it closes.
        std::erase_if(beneath, [&](const Remembered& r) { return !IsShownMenu(r.panel); });
        const auto again = std::find_if(beneath.begin(), beneath.end(),
                                        [&](const Remembered& r) { return nowShows && r.panel == top; });
        Widget* given = nullptr;
        if (again != beneath.end()) {
            given = again->focused;
            beneath.erase(again, beneath.end());
        } else if (shows && IsShownMenu(panel)) {
            beneath.push_back({panel, focused});
        }
        focused = given;
        panel = top;
        shows = nowShows;
    } else {
        // Part of the menu opened inside it (a group shown with its buttons): the focus goes
        // there, to its first choice.
        appeared.clear();
        for (Widget* w : choices)
            if (std::find(previous.begin(), previous.end(), w) == previous.end()) appeared.push_back(w);
        if (!appeared.empty()) focused = FirstChoice(appeared);
    }
    if (!IsChoice(focused)) focused = FirstChoice(choices);
    Mark(scene, overlay ? nullptr : focused);
}

void MenuFocus::Mark(Scene& scene, Widget* widget) {
    if (widget == marked) return;
    if (marked) {
        // Followed only while it lives: it may have been destroyed since it was marked.
        const auto& all = scene.AllBehaviours();
        if (IsChoice(marked) || std::find(all.begin(), all.end(), static_cast<Behaviour*>(marked)) != all.end())
            marked->hasFocus = false;
    }
    marked = widget;
    if (marked) marked->hasFocus = true;
}

Widget* MenuFocus::Nearest(MenuCommand move) const {
    const Vec2 d = DirectionOf(move);
    const Rect& from = focused->rect;
    const Vec2 c = from.Center();
    Widget* best = nullptr;
    float bestScore = 0.0f;
    for (Widget* w : choices) {
        if (w == focused) continue;
        const Vec2 offset = w->rect.Center() - c;
        const float along = offset.x * d.x + offset.y * d.y;
        const float across = std::fabs(offset.x * d.y - offset.y * d.x);
        if (along < 1.0f) continue;
        // Within about 27 degrees of the move, or in line with the focus (the same row or
        // column): a widget far to the side is not "up".
        if (2.0f * across > along && SharedSpan(from, w->rect, d) <= 0.0f) continue;
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    return best;
}

bool MenuFocus::Move(Scene& scene, MenuCommand move) {
    Update(scene);
    if (overlay) return true;
    if (!shows) return false;
    if (!focused) return true;
    Widget* next = nullptr;
    if (move == MenuCommand::Next || move == MenuCommand::Previous) {
        const auto at = std::find(choices.begin(), choices.end(), focused) - choices.begin();
        const auto n = static_cast<std::ptrdiff_t>(choices.size());
        next = choices[static_cast<std::size_t>((at + (move == MenuCommand::Next ? 1 : n - 1)) % n)];
    } else if (DirectionOf(move) != Vec2(0.0f)) {
        next = Nearest(move);
    }
    if (next) focused = next;
    Mark(scene, focused);
    return true;
}

bool MenuFocus::FocusOn(Scene& scene, Widget& widget) {
    Update(scene);
    if (!IsChoice(&widget)) return false;
    focused = &widget;
    Mark(scene, overlay ? nullptr : focused);
    return true;
}

bool MenuFocus::Press(Scene& scene, const ControlEvent& event) {
    if (!event.down) return false;
    Update(scene);
    if (overlay) {
        if (IsConfirm(event) || IsBack(event)) CloseOverlay();
        return true;
    }
    if (!shows) return false;
    if (IsBack(event)) {
        Button* back = BackChoice();
        if (!back) return false;
        PressWidget(*back);
        return true;
    }
    if (IsConfirm(event) && focused) {
        PressWidget(*focused);
        return true;
    }
    return false;
}

void MenuFocus::PressWidget(Widget& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->Press();
        button->Click();
        button->Release();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        toggle->Click();
    }
}

}  // namespace velmora
