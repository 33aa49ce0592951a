#pragma once
// Plays the on-screen controls from other devices: a stick direction drags the virtual stick
// as a thumb would, and an action presses the button bound to it (found by the operation it
// calls), so keys and pads take exactly the path a touch takes. On a menu the keys choose
// through its focus (MenuFocus), and on an open dialogue Enter and the pad's A show the next
// sentence instead of attacking.

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/input/PlayerControls.h"
#include "platform/ui/MenuFocus.h"

namespace velmora {

class Button;
class Scene;
class VirtualStick;

class OnScreenControls {
public:
    // The first button of the scene whose onClick or onPress calls `call`, preferring one that
    // can be pressed now; nullptr when there is none.
    static Button* FindButton(Scene& scene, std::string_view call);
    // The operation whose button an action presses ("Attack", "RollForward", "StartBlocking",
    // "Interact", "ProtectionSpellButton", "MagicSpellButton", "Pause").
    static std::string_view CallOf(ControlAction action);

    // Down: the button is pressed and clicked at once (a key acts when it goes down); up: it is
    // released, which ends a hold such as block. Nothing when the scene has no such button.
    // While a menu shows, the actions choose on it instead (the focus's Press, else
    // FindPanelButton); a confirm (Enter, the pad's A) on an open dialogue presses its
    // SkipOrNext button. A press that went so has its release taken too.
    void Apply(Scene& scene, const ControlEvent& event);
    // A focus move from the arrows, the d-pad or Tab: true when a menu took it; false during
    // play, where the same keys steer.
    bool Move(Scene& scene, MenuCommand move) { return focus.Move(scene, move); }
    MenuFocus& Focus() { return focus; }
    // The operation of the button over an open dialogue box.
    static constexpr const char* kDialogueNext = "SkipOrNext";
    // The panel button an action presses, if a panel shows: attack or interact confirm (the
    // first shown of Resume, Play — the main menu's and the win panel's next level — and
    // ReloadScene — a death menu's try again); pause goes back (Resume, else a shown button
    // that moves to the main menu, as the win and death panels have). nullptr otherwise.
    static Button* FindPanelButton(Scene& scene, ControlAction action);
    // Drags the stick toward `direction` (x right, y up, length up to 1) and lets go when it
    // returns to 0. A stick held by a pointer is left alone while the direction is 0.
    void Steer(Scene& scene, glm::vec2 direction);
    // A new scene: forget the old one's stick and menus (call before steering in it).
    void Forget() {
        steering = nullptr;
        focus.Forget();
    }

private:
    VirtualStick* steering = nullptr;
    MenuFocus focus;
    // Which actions' last press went to a panel button (their release is then not the game's).
    std::array<bool, static_cast<std::size_t>(ControlAction::Count)> panelPress{};
};

}  // namespace velmora
