#pragma once
// The menus' focus for keys and pads: the one button or toggle that Enter (the pad's A) presses
// on the menu that shows. The arrows and the d-pad move it to the nearest widget that way, Tab
// and Shift+Tab through the widgets in reading order; Escape (the pad's B) goes back.
//
// The menu that shows is the top-most shown panel that covers the screen (a pause, win or death
// menu, the settings), else, in a scene without a virtual stick (the main menu), the scene
// itself. Its widgets are the shown buttons and toggles under it, locked ones included (a press
// on one says what unlocks it); invisible buttons are not. No menu shows during play: the focus
// then takes nothing and the same keys play the game. While the SDK stand-ins cover the game
// (the achievements screen, an ad card) every key belongs to them: confirm and back close them.
//
// Widget pointers are only compared with the scene's live widgets before they are followed:
// a widget may be destroyed at any end of frame. Call Forget when a new scene is loaded.

#include <vector>

#include "platform/input/PlayerControls.h"

namespace velmora {

class Button;
class Scene;
class SceneObject;
class Widget;

class MenuFocus {
public:
    // Finds the menu that shows now and keeps the focus on one of its widgets: a menu that has
    // just opened gets its first choice (the first shown of Resume, Play and ReloadScene, else
    // its first widget in reading order), and so do widgets that appear inside the menu; a menu
    // shown again when the one over it closes gets back the widget it had. Marks the focused
    // widget for the HUD.
    void Update(Scene& scene);
    // A focus move (MenuCommand Up, Down, Left, Right, Next, Previous). False when no menu
    // shows, so that the arrows steer; an edge of the menu keeps the focus where it is.
    bool Move(Scene& scene, MenuCommand move);
    // A press going down: on a menu, attack, interact and confirm press the focused widget, and
    // pause and back press the menu's way back (BackChoice). True when the menu took it; false
    // when no menu shows, or the menu has no answer to it, so that the game gets it.
    bool Press(Scene& scene, const ControlEvent& event);
    // Puts the focus on `widget` if it is one of the menu's widgets (false otherwise): for a
    // pointer that points at a widget, and for tests.
    bool FocusOn(Scene& scene, Widget& widget);
    // A new scene: what was known about the old one goes, unfollowed.
    void Forget();

    // A menu shows (a panel, or a menu scene).
    bool ShowsMenu() const { return shows; }
    // The keys choose rather than play: a menu shows, or a screen of the SDK stand-ins.
    bool TakesKeys() const { return shows || overlay; }
    // The panel of the menu that shows; nullptr for a menu scene or none.
    const SceneObject* MenuPanel() const { return panel; }
    // The focused widget, or nullptr (no menu, a menu without buttons, a screen over the game).
    Widget* Focused() const { return overlay ? nullptr : focused; }
    // The widgets of the menu that shows, in reading order.
    const std::vector<Widget*>& Choices() const { return choices; }
    // The menu's way back: its Resume button, else a button that moves to the main menu, else
    // one that hides the menu's panel and shows nothing else (a Close); nullptr when it has
    // none.
    Button* BackChoice() const;

    // Presses a widget as a tap does: a button is pressed, clicked and let go, a toggle flips.
    static void PressWidget(Widget& widget);

private:
    struct Remembered {
        const SceneObject* panel;  // nullptr: the menu scene itself
        Widget* focused;
    };

    void FindMenus(const SceneObject& object);
    void Collect(const SceneObject& object);
    void SortInReadingOrder();
    // The first shown of Resume, Play and ReloadScene in `among`, else its first widget.
    static Widget* FirstChoice(const std::vector<Widget*>& among);
    Widget* Nearest(MenuCommand move) const;
    bool IsChoice(const Widget* widget) const;
    bool IsShownMenu(const SceneObject* menuPanel) const;
    void Mark(Scene& scene, Widget* widget);

    std::vector<const SceneObject*> menus;  // shown screen-covering panels, scene order
    std::vector<Widget*> choices;
    std::vector<Widget*> previous;  // the choices of the last update, compared only
    std::vector<Widget*> appeared;
    std::vector<Remembered> beneath;  // menus under the one that shows, lowest first
    const SceneObject* panel = nullptr;
    Widget* focused = nullptr;
    Widget* marked = nullptr;  // the widget whose hasFocus is set
    bool shows = false;
    bool overlay = false;
    bool stickKnown = false;
    bool hasStick = false;
};

}  // namespace velmora
