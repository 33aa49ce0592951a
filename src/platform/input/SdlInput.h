#pragma once
// The SDL back end of input: keyboard events into the per-frame key state (the game reads its
// letter keys there), and keys and game controllers into the player's controls: the arrow keys
// and a pad's left stick or d-pad steer, Space, Escape and the pad's buttons act. Pads may be
// plugged in and out at any time.
//
// Keys: arrows steer, Space attacks, Shift blocks while held, E interacts, Q and W cast
// protection and magic, Escape pauses, F11 switches full screen (the game reads A, F, G, D, S
// itself). Pad: A attack, B roll, X block (held), Y interact, left shoulder protection, right
// shoulder magic, Start pause.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/PlayerControls.h"

union SDL_Event;
struct _SDL_GameController;

namespace velmora {

class SdlInput {
public:
    // Starts SDL's game-controller system and opens the pads already plugged in.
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
    void ClearEvents() { events.clear(); }
    // F11 was pressed since the last ask.
    bool TakeFullscreenToggle();

    int PadCount() const { return static_cast<int>(pads.size()); }
    // Every key and action lets go (the window lost focus).
    void ReleaseAll();

    // Share of the stick's travel ignored around its centre.
    static constexpr float kDeadZone = 0.2f;

private:
    void Act(ControlAction action, bool down);
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);

    struct Pad {
        _SDL_GameController* controller;
        int instanceId;
    };
    std::vector<Pad> pads;
    std::vector<ControlEvent> events;
    bool actionHeld[static_cast<int>(ControlAction::Count)] = {};
    bool arrows[4] = {};       // up, down, left, right
    bool padDirs[4] = {};      // the d-pad, same order
    glm::vec2 padStick{0.0f};  // raw, y up
    bool fullscreenToggle = false;
};

}  // namespace velmora
