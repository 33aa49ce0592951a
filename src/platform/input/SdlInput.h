#pragma once
// The SDL back end of input: keyboard events into the per-frame key state (the game reads its
// letter keys there), and keys and game controllers into the player's controls: the arrow keys
// and a pad's left stick or d-pad steer, Space, Escape and the pad's buttons act. Pads may be
// plugged in and out at any time.
//
// What each key and pad button does is the player's bindings (InputBindings holds them and the
// defaults): a bound key steers, presses its on-screen button, or presses the letter key the hero
// reads himself in the key state; a letter the hero reads is pressed by the key bound to its
// action only. Both Shift (Ctrl, Alt) keys count as one, as do both Enters. Unbound, Enter still
// attacks and Escape still pauses; F11 switches full screen. While the controls page chooses a
// new binding, the next key or button pressed is offered to the bindings and does nothing else.
//
// On a menu the same keys choose: arrows, the d-pad and Tab (Shift+Tab) move the focus, Enter
// and the pad's A confirm, Escape, the pad's B and Start go back (see MenuCommand).

#include <filesystem>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/PlayerControls.h"

union SDL_Event;
struct _SDL_GameController;

namespace velmora {

class SdlInput {
public:
    // Starts SDL's game-controller system, adds the player's pad mappings from `padMappings`
    // (SDL's own are built in; an empty path or a missing file adds none) and opens the pads
    // already plugged in. Keys and buttons act by `bindings`, which must outlive this.
    explicit SdlInput(InputBindings& bindings, const std::filesystem::path& padMappings = {});
    // The same with default bindings of its own and no mappings file.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes keyboard and pad events; false for every other event.
    bool Handle(const SDL_Event& event);

    // Where the player steers, x right and y up, length at most 1: the pad's left stick past
    // its dead zone, else the d-pad and arrow keys.
    glm::vec2 StickDirection() const;
    // Actions that went down or up since the last ClearEvents, in order.
    const std::vector<ControlEvent>& Events() const { return events; }
    // Focus moves since the last ClearEvents, in order: arrows and the d-pad (again while an
    // arrow key repeats), Tab and Shift+Tab.
    const std::vector<MenuCommand>& MenuMoves() const { return menuMoves; }
    void ClearEvents() {
        events.clear();
        menuMoves.clear();
    }
    // F11 was pressed since the last ask.
    bool TakeFullscreenToggle();
    // The device of the last key or pad button that went down (or the pad's stick pushed past
    // its dead zone) since the last ask, once: the on-screen controls show that device's hints.
    std::optional<InputDevice> TakeDeviceUsed();

    int PadCount() const { return static_cast<int>(pads.size()); }
    // Adds the mappings of an SDL game-controller mappings file, one a line (blank lines, lines
    // starting with # and other platforms' lines are passed over); each line SDL cannot take is
    // warned about with its number and the others still count. Returns how many were added or
    // updated; a missing file adds none, silently.
    static int LoadPadMappings(const std::filesystem::path& file);
    // Every key and action lets go (the window lost focus).
    void ReleaseAll();

    // Share of the stick's travel ignored around its centre.
    static constexpr float kDeadZone = 0.2f;

private:
    void Act(ControlAction action, bool down, MenuCommand menu = MenuCommand::None);
    // A bound key or button went down or up.
    void Deliver(InputAction action, bool down, InputDevice device, MenuCommand menu);
    // The game key a key presses in the key state, if any.
    std::optional<Key> GameKeyOf(int keyCode) const;
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);

    struct Pad {
        _SDL_GameController* controller;
        int instanceId;
    };
    InputBindings ownBindings;  // for the constructor without bindings
    InputBindings* bindings = &ownBindings;
    std::vector<Pad> pads;
    std::vector<ControlEvent> events;
    std::vector<MenuCommand> menuMoves;
    bool actionHeld[static_cast<int>(ControlAction::Count)] = {};
    bool arrows[4] = {};       // up, down, left, right
    bool padDirs[4] = {};      // the d-pad, same order
    glm::vec2 padStick{0.0f};  // raw, y up
    // Game keys a pad button holds (the hero's letters bound on the pad), by action.
    bool padKeys[kInputActionCount] = {};
    bool fullscreenToggle = false;
    std::optional<InputDevice> deviceUsed;
};

}  // namespace velmora
