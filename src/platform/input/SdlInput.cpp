/*
 * Turns SDL keyboard and pad events into three kinds of state: letters held in the key state,
 * steering flags, and queues of control events and focus moves. Handle is the entry point: it
 * resolves a key or button through the bindings and passes the action to Deliver, which picks one
 * of those outlets, with Act dropping changes that change nothing. Steering is held state that
 * StickDirection reads at any moment, while the queues grow until ClearEvents. Pads are opened at
 * construction and by device events, and share one set of stick, d-pad and held flags.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <fstream>
#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "platform/input/BindingNames.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

// Maps by offset within three runs, so the Key enum must keep its letters, digits and F1 to F12
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        default: return std::nullopt;
    }
}

// What a key also means on a menu, whatever it is bound to: Enter confirms, Escape goes back.
MenuCommand KeyMenuCommand(SDL_Keycode code) {
    switch (code) {
        case SDLK_RETURN: return MenuCommand::Confirm;
        case SDLK_ESCAPE: return MenuCommand::Back;
        default: return MenuCommand::None;
    }
}

// Scans the action table for a letter some action stands for; GameKeyOf uses this to hold back a
// letter pressed by its own key.
bool IsGameKey(Key key) {
    for (int a = 0; a < kInputActionCount; ++a)
        if (ActionInfo(static_cast<InputAction>(a)).gameKey == key) return true;
    return false;
}

// A mappings line without a platform field is taken as meant for this machine.
bool IsForThisPlatform(const std::string& line) {
    constexpr std::string_view field = "platform:";
    const std::size_t at = line.find(field);
    if (at == std::string::npos) return true;
    // The value runs to the next comma or the end of the line and must equal SDL's platform name
    // in full: "platform:Windows," compares just "Windows".
    const std::size_t from = at + field.size();
    const std::size_t end = line.find(',', from);
    return line.compare(from, end == std::string::npos ? std::string::npos : end - from, SDL_GetPlatform()) == 0;
}

// What a pad button also means on a menu: A confirms, B and Start go back.
MenuCommand PadMenuCommand(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return MenuCommand::Confirm;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: return MenuCommand::Back;
        default: return MenuCommand::None;
    }
}

// These indexes are shared by padDirs, kPadMoves and FromButtons, so a new order must be made in
// all of them; -1 means not a d-pad button.
int PadDirection(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 3;
        default: return -1;
    }
}

// The d-pad's focus moves, in PadDirection's order.
constexpr MenuCommand kPadMoves[4] = {MenuCommand::Up, MenuCommand::Down, MenuCommand::Left, MenuCommand::Right};

// The focus move of a key going down; None for keys that do not move it.
MenuCommand KeyMove(SDL_Keycode code, Uint16 modifiers) {
    switch (code) {
        case SDLK_UP: return MenuCommand::Up;
        case SDLK_DOWN: return MenuCommand::Down;
        case SDLK_LEFT: return MenuCommand::Left;
        case SDLK_RIGHT: return MenuCommand::Right;
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? MenuCommand::Previous : MenuCommand::Next;
        default: return MenuCommand::None;
    }
}

// Opposite directions cancel out. Up and right give (1, 1) of length 1.41, scaled back to about
// (0.71, 0.71) so that a diagonal is no faster; shorter vectors, zero included, are not divided.
glm::vec2 FromButtons(const bool dirs[4]) {
    glm::vec2 v{(dirs[3] ? 1.0f : 0.0f) - (dirs[2] ? 1.0f : 0.0f), (dirs[0] ? 1.0f : 0.0f) - (dirs[1] ? 1.0f : 0.0f)};
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

// ownBindings is not yet constructed when its reference is passed, but the other constructor only
// stores its address before the members are built, and its body runs after that.
SdlInput::SdlInput() : SdlInput(ownBindings) {}

SdlInput::SdlInput(InputBindings& b, const std::filesystem::path& padMappings) : bindings(&b) {
    // Buttons by their place on the pad, on every pad: the bottom face button is "a" even on a
    // Nintendo pad, whose labels the screen shows (BindingNames).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Failure is not fatal: the object stays usable for the keyboard, with no pads open.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    // Mappings go in before the pads are opened, because SDL counts a joystick as a game
    // controller only if it has a mapping for it.
    if (!padMappings.empty()) LoadPadMappings(padMappings);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

int SdlInput::LoadPadMappings(const std::filesystem::path& file) {
    // Line by line rather than SDL_GameControllerAddMappingsFromFile, which passes over a broken
    // line without a word: here each one is named.
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    int added = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before any line is skipped, so the number in a warning matches the line in a
        // text editor.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        if (!IsForThisPlatform(line)) continue;
        // getline keeps zero bytes, and c_str() would show SDL only the part before one, so such a
        // line is refused whole. SDL returns 1 for a new mapping and 0 for an updated one; only a
        // negative result is a failure.
        if (line.find('\0') != std::string::npos || SDL_GameControllerAddMapping(line.c_str()) < 0) {
            Log::Warning(file.string() + ":" + std::to_string(number) + ": not a pad mapping SDL can use (" +
                         SDL_GetError() + "): \"" + Log::Excerpt(line) + "\"; passed over");
            continue;
        }
        ++added;
    }
    return added;
}

SdlInput::~SdlInput() {
    // The controllers are closed while their subsystem still runs; the check below covers a
    // constructor that gave up before it was running.
    for (Pad& p : pads) SDL_GameControllerClose(p.controller);
    pads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A device index is only a position in SDL's current list and shifts as pads come and go, so the
// pad is remembered by its instance id, which stays the same while it is connected.
void SdlInput::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads)
        if (p.instanceId == id) {  // already open: SDL reports pads found at start-up again
            // SDL counts opens of the same controller, so this undoes the second open and leaves
            // the first handle valid.
            SDL_GameControllerClose(c);
            return;
        }
    pads.push_back({c, id});
    // The newest pad decides which button labels are shown, until a button event from another pad
    // changes it.
    SetCurrentPadStyle(PadStyleOf(SDL_GameControllerGetType(c)));
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

// Takes an instance id, not a device index; an id that is not in the list changes nothing.
void SdlInput::ClosePad(int instanceId) {
    for (auto it = pads.begin(); it != pads.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(it->controller);
            // Erasing invalidates the iterator, which is why this branch ends in a return instead
            // of going on with the loop.
            pads.erase(it);
            Log::Info("game controller disconnected");
            // A pad pulled out mid-press must not leave the hero blocking or walking.
            padStick = {0.0f, 0.0f};
            for (bool& d : padDirs) d = false;
            // actionHeld does not say which device holds an action, so actions are let go here
            // only when no pad is left.
            for (int a = 0; a < static_cast<int>(ControlAction::Count); ++a)
                if (actionHeld[a] && pads.empty()) Act(static_cast<ControlAction>(a), false);
            // Letters held by pad buttons go through Deliver, which clears the padKeys flag and
            // releases the letter together.
            for (int a = 0; a < kInputActionCount; ++a)
                if (padKeys[a]) Deliver(static_cast<InputAction>(a), false, InputDevice::Pad, MenuCommand::None);
            // With pads remaining, the labels follow the one opened last.
            SetCurrentPadStyle(pads.empty() ? PadStyle::Generic
                                            : PadStyleOf(SDL_GameControllerGetType(pads.back().controller)));
            return;
        }
}

// Queues an event only when the held state changes. If Enter and then a pad button press Attack,
// the first press queues a down and the first release an up; the second press and second release
// find the state already set and queue nothing.
void SdlInput::Act(ControlAction action, bool down, MenuCommand menu) {
    bool& held = actionHeld[static_cast<int>(action)];
    if (held == down) return;  // key repeat, or a second device holding the same action
    held = down;
    events.push_back({action, down, menu});
}

// True means the event was of a kind handled here, even if the key or button is bound to nothing.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode code = e.key.keysym.sym;
            // Repeats and F11 do not count as use of the keyboard, so switching full screen leaves
            // the on-screen hints as they were.
            if (down && !e.key.repeat && code != SDLK_F11) deviceUsed = InputDevice::Keyboard;
            // A key pressed while the controls page waits for one is the choice, and nothing else.
            if (down && bindings->NowChoosing()) {
                // Repeats are swallowed but not offered, or a key still held from before the
                // choice began would be chosen by its own repeat. Only presses stop here: a
                // release goes on below, so a key held earlier is still let go.
                if (!e.key.repeat) bindings->OfferKey(code);
                return true;
            }
            if (const auto key = GameKeyOf(code)) {
                if (down)
                    Input::PressKey(*key);
                else
                    Input::ReleaseKey(*key);
            }
            // Focus moves repeat with the key, as a held arrow walks down a list.
            if (down) {
                if (const MenuCommand move = KeyMove(code, e.key.keysym.mod); move != MenuCommand::None)
                    menuMoves.push_back(move);
            }
            // The key state and the focus moves above take repeats; bindings and F11 below see
            // real presses and releases only.
            if (e.key.repeat) return true;
            if (code == SDLK_F11) {
                if (down) fullscreenToggle = true;
                return true;
            }
            // The menu meaning and the binding are both looked up for this one code, so they
            // cannot disagree about which key was pressed.
            const SDL_Keycode bound = InputBindings::MainKey(code);
            const MenuCommand menu = KeyMenuCommand(bound);
            // A binding comes first: Enter or Escape bound to another action does that, and the
            // fallbacks below apply only while the key is unbound.
            if (const auto action = bindings->ActionOfKey(bound))
                Deliver(*action, down, InputDevice::Keyboard, menu);
            else if (bound == SDLK_RETURN)
                Act(ControlAction::Attack, down, menu);
            else if (bound == SDLK_ESCAPE)
                Act(ControlAction::Pause, down, menu);
            return true;
        }
        // SDL puts a device index in this event but an instance id in the removal event, hence the
        // different parameters of OpenPad and ClosePad.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so the lowest value lands just under -1 and is
            // clamped. SDL's y axis grows downward, so y is negated: -32767 becomes 1, full up.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                padStick.x = glm::clamp(v, -1.0f, 1.0f);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                padStick.y = glm::clamp(-v, -1.0f, 1.0f);
            // A stick resting slightly off centre stays inside the dead zone and does not take the
            // hints away from the keyboard.
            if (glm::length(padStick) > kDeadZone) deviceUsed = InputDevice::Pad;
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const Uint8 button = e.cbutton.button;
            if (down) deviceUsed = InputDevice::Pad;
            for (const Pad& p : pads)
                if (p.instanceId == static_cast<int>(e.cbutton.which))
                    SetCurrentPadStyle(PadStyleOf(SDL_GameControllerGetType(p.controller)));
            if (down && bindings->NowChoosing()) {
                bindings->OfferPadButton(button);
                return true;
            }
            // The d-pad moves the focus whatever it is bound to, and on the press only, with no
            // repeat while held.
            if (const int d = PadDirection(button); d >= 0 && down) menuMoves.push_back(kPadMoves[d]);
            if (const auto action = bindings->ActionOfPadButton(button))
                Deliver(*action, down, InputDevice::Pad, PadMenuCommand(button));
            return true;
        }
        default: return false;
    }
}

// The first outlet that fits wins: steering, then a letter already pressed by the keyboard path,
// then an on-screen control, and last a letter pressed on behalf of a pad button.
void SdlInput::Deliver(InputAction action, bool down, InputDevice device, MenuCommand menu) {
    const InputActionInfo& info = ActionInfo(action);
    // walkDirection indexes the flags as up, down, left, right. Each device has its own array, so
    // letting go on the pad does not cancel a direction held on the keyboard.
    if (info.walkDirection >= 0) {
        (device == InputDevice::Keyboard ? arrows : padDirs)[info.walkDirection] = down;
        return;
    }
    // From the keyboard, a letter the hero reads went into the key state already.
    if (device == InputDevice::Keyboard && info.gameKey) return;
    if (info.control != ControlAction::Count) {
        Act(info.control, down, menu);
        return;
    }
    if (!info.gameKey) return;
    // Remembered by action, so a repeated press or release of the same action does not reach the
    // key state again.
    bool& held = padKeys[static_cast<int>(action)];
    if (held == down) return;
    held = down;
    if (down)
        Input::PressKey(*info.gameKey);
    else
        Input::ReleaseKey(*info.gameKey);
}

// A bound key gives its action's letter; otherwise it counts as itself, unless it is a letter the
// hero reads. If the hero reads J and that action is bound to K, K gives Key::J, and J, if
// unbound, gives nothing.
std::optional<Key> SdlInput::GameKeyOf(int keyCode) const {
    if (const auto action = bindings->ActionOfKey(keyCode))
        if (const std::optional<Key>& key = ActionInfo(*action).gameKey) return key;
    const std::optional<Key> own = KeyOf(keyCode);
    // A letter the hero reads is pressed by the key bound to its action only.
    if (own && IsGameKey(*own)) return std::nullopt;
    return own;
}

glm::vec2 SdlInput::StickDirection() const {
    // Radial dead zone, the rest of the travel rescaled to 0..1 so that slow walking is possible.
    const float length = glm::length(padStick);
    if (length > kDeadZone) {
        // With a dead zone of 0.2, a stick at 0.6 gives 0.4 / 0.8 = 0.5. The cap matters on
        // diagonals, where the raw length can exceed 1.
        const float scaled = glm::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
        return padStick / length * scaled;
    }
    // The d-pad comes before the arrow keys; opposite d-pad buttons cancel to zero, and then the
    // arrows are used.
    const glm::vec2 dpad = FromButtons(padDirs);
    if (dpad != glm::vec2(0.0f)) return dpad;
    return FromButtons(arrows);
}

// Reading clears the value, so a second ask without new input gets nothing; TakeFullscreenToggle
// works the same way.
std::optional<InputDevice> SdlInput::TakeDeviceUsed() {
    const std::optional<InputDevice> used = deviceUsed;
    deviceUsed.reset();
    return used;
}

bool SdlInput::TakeFullscreenToggle() {
    const bool asked = fullscreenToggle;
    fullscreenToggle = false;
    return asked;
}

// Resets held state at every level, so a release that arrives later finds nothing to undo. Act
// queues an up event for the actions that were held, and events already queued stay until
// ClearEvents.
void SdlInput::ReleaseAll() {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::ReleaseKey(static_cast<Key>(k));
    for (bool& a : arrows) a = false;
    for (bool& d : padDirs) d = false;
    padStick = {0.0f, 0.0f};
    for (bool& k : padKeys) k = false;
    for (int a = 0; a < static_cast<int>(ControlAction::Count); ++a) Act(static_cast<ControlAction>(a), false);
}

}  // namespace velmora
