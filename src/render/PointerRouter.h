#pragma once
// Sends the player's pointers (mouse, touches) to the widgets they land on. Each pointer is on
// its own: one thumb drags the stick while another holds block and a third taps attack.
//
// A pointer goes to the top-most shown widget under it (the last drawn). Buttons are pressed
// when it goes down, released when it goes up and clicked when it goes up still on them (a
// locked one only hears the click, which it refuses, saying what unlocks it); the
// stick follows it from its first move until it goes up; a toggle flips when it is clicked; a
// visible panel takes it and does nothing, so a death menu keeps it off the stick. Labels,
// images and health bars let it through. The house ad card and the achievements screen take
// every pointer first, and close on their "×".
//
// While keys or a pad are in use the action buttons are drawn as small hints (ControlHints): a
// pointer on a hint presses its button, and one where a full-size button or the stick would be
// takes it too, so the controls stay within a touch's reach.
//
// Screen points are pixels of a screen of `screenSize`, origin top left, y down; widgets get
// them in reference units. No GL here: the router reads the scene and the SDK stand-ins only.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/WidgetList.h"

namespace velmora {

class Button;
class ControlHints;
class Scene;
class Toggle;
class VirtualStick;
class Widget;

class PointerRouter {
public:
    // The id the window loop gives the mouse; touches use their finger ids.
    static constexpr int kMousePointer = -1;

    void PointerDown(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene& scene);
    void PointerMove(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene& scene);
    void PointerUp(int pointerId, glm::vec2 screenPoint, glm::vec2 screenSize, Scene& scene);
    // The pointer went away without a click (the system took the touch): its button is released
    // unclicked, its stick let go.
    void PointerCancel(int pointerId);
    // Every pointer goes away so (the window lost focus).
    void CancelAll();

    // Pointers held down now.
    int HeldPointers() const { return static_cast<int>(captures.size()); }
    // The widget a pointer holds (its button, stick or toggle), or nullptr.
    const Widget* Holding(int pointerId) const;

    // The on-screen controls' hints, as the HUD draws them (nullptr: always the full layout).
    // They must outlive the router.
    void UseHints(ControlHints* controlHints) { hints = controlHints; }

    // The top-most widget of the last gathered list that would take a pointer at the point, or
    // nullptr when it falls through to the game view: what is drawn there first, else a control
    // shrunk to a hint or hidden whose full-size self would be there.
    static const ShownWidget* TargetAt(const std::vector<ShownWidget>& shown, glm::vec2 screenPoint,
                                       glm::vec2 screenSize);

private:
    // LockedButton: a button that cannot be pressed, under the pointer for its refused click.
    enum class Holds { Nothing, Button, LockedButton, Stick, Toggle, AdClose, AchievementsClose };
    struct Capture {
        int pointerId = 0;
        Holds holds = Holds::Nothing;
        Widget* widget = nullptr;
        Scene* scene = nullptr;
        std::uint64_t sceneLoad = 0;  // the engine's load count when it went down
        Rect pressedOn;               // where the pressed button was drawn, pixels
    };

    Capture* Find(int pointerId);
    // The widget still lives in the scene the pointer went down in (a scene load frees it).
    bool Alive(const Capture& capture) const;
    void Let(Capture& capture, bool click, glm::vec2 screenPoint, glm::vec2 screenSize);
    void Forget(int pointerId);
    bool TakeByOverlay(Capture& capture, glm::vec2 screenPoint, glm::vec2 screenSize);

    std::vector<Capture> captures;
    WidgetList list;
    ControlHints* hints = nullptr;
};

}  // namespace velmora
