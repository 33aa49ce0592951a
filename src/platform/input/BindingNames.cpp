/*
 * Turns key codes and pad buttons into text and back, for the screen and for the settings file.
 * On-screen pad labels come from a table indexed by SDL button and maker style, while key names
 * and the file's button names come from SDL. The action helpers look up a binding first and then
 * label it, so an unbound action ends as an empty string. The functions keep no state except the
 * current pad style, which one setter writes and callers pass on to the labelling functions
 * themselves.
 */
#include "platform/input/BindingNames.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <iterator>

namespace velmora {
namespace {

// By SDL game-controller button (by position), the label each maker prints on it.
struct ButtonLabels {
    const char* generic;
    const char* xbox;
    const char* playStation;
    const char* nintendo;
};
// A Nintendo pad's bottom face button is its B and the right one its A; X and Y likewise.
constexpr ButtonLabels kLabels[] = {
    {"A", "A", "Cross", "B"},                          // a: bottom face button
    {"B", "B", "Circle", "A"},                         // b: right
    {"X", "X", "Square", "Y"},                         // x: left
    {"Y", "Y", "Triangle", "X"},                       // y: top
    {"Back", "View", "Share", "-"},                    // back
    {"Guide", "Xbox", "PS", "Home"},                   // guide
    {"Start", "Menu", "Options", "+"},                 // start
    {"L stick", "LS", "L3", "L stick"},                // leftstick: pressed
    {"R stick", "RS", "R3", "R stick"},                // rightstick
    {"LB", "LB", "L1", "L"},                           // leftshoulder
    {"RB", "RB", "R1", "R"},                           // rightshoulder
    {"D-pad up", "D-pad up", "D-pad up", "D-pad up"},  // dpup
    {"D-pad down", "D-pad down", "D-pad down", "D-pad down"},
    {"D-pad left", "D-pad left", "D-pad left", "D-pad left"},
    {"D-pad right", "D-pad right", "D-pad right", "D-pad right"},
    {"Misc", "Share", "Mute", "Capture"},  // misc1
    {"Paddle 1", "P1", "Paddle 1", "Paddle 1"},
    {"Paddle 2", "P2", "Paddle 2", "Paddle 2"},
    {"Paddle 3", "P3", "Paddle 3", "Paddle 3"},
    {"Paddle 4", "P4", "Paddle 4", "Paddle 4"},
    {"Touchpad", "Touchpad", "Touchpad", "Touchpad"},
};
constexpr int kButtons = static_cast<int>(std::size(kLabels));
static_assert(kButtons == SDL_CONTROLLER_BUTTON_TOUCHPAD + 1, "a label row for every SDL button, in SDL's order");

// Starts Generic and changes only through SetCurrentPadStyle; PadButtonLabel doesn't read it, so a
// caller has to pass the style in.
PadStyle currentStyle = PadStyle::Generic;

}  // namespace

// Takes a plain int so that the header needs no SDL include. A type not listed falls to Generic,
// so a pad unknown here still gets usable labels.
PadStyle PadStyleOf(int controllerType) {
    switch (static_cast<SDL_GameControllerType>(controllerType)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadStyle::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadStyle::Nintendo;
        default: return PadStyle::Generic;
    }
}

const char* PadStyleName(PadStyle style) {
    switch (style) {
        case PadStyle::Xbox: return "Xbox";
        case PadStyle::PlayStation: return "PlayStation";
        case PadStyle::Nintendo: return "Nintendo";
        case PadStyle::Generic: break;
    }
    // Reached for Generic, which has no maker to name.
    return "Pad";
}

std::string PadButtonLabel(int button, PadStyle style) {
    // kNoButton is -1, so an unbound action stops here instead of indexing before the table.
    if (button < 0 || button >= kButtons) return "";
    // For example, button 0 (the bottom face button) picks the first row, which gives "Cross" for
    // PlayStation and "B" for Nintendo.
    const ButtonLabels& l = kLabels[button];
    switch (style) {
        case PadStyle::Xbox: return l.xbox;
        case PadStyle::PlayStation: return l.playStation;
        case PadStyle::Nintendo: return l.nintendo;
        case PadStyle::Generic: break;
    }
    return l.generic;
}

std::string KeyLabel(InputBindings::KeyCode key) {
    if (key == InputBindings::kNoKey) return "";
    return SDL_GetKeyName(key);  // SDL's own buffer: copied at once
}

std::string ActionKeyLabel(const InputBindings& bindings, InputAction action) {
    return KeyLabel(bindings.KeyOf(action));
}

std::string ActionPadLabel(const InputBindings& bindings, InputAction action, PadStyle style) {
    return PadButtonLabel(bindings.PadButtonOf(action), style);
}

// The reverse of KeyLabel. The code is returned as SDL gives it: "Right Shift" stays the
// right-hand key here, and InputBindings::SetKey folds it into the left one.
std::optional<InputBindings::KeyCode> KeyFromName(std::string_view name) {
    // A NUL inside would cut the name short for SDL.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    // A string_view need not end in a NUL, so SDL gets a std::string copy, which lives until the
    // call returns.
    const SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    // The name must also work in the other direction: a key without a label would show as blank
    // and could not be written back.
    if (key == SDLK_UNKNOWN || KeyLabel(key).empty()) return std::nullopt;
    return key;
}

std::optional<int> PadButtonFromName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    // The upper bound keeps every returned index inside the label table.
    if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= kButtons) return std::nullopt;
    return static_cast<int>(button);
}

std::string PadButtonName(int button) {
    if (button < 0 || button >= kButtons) return "";
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // Building a std::string from a null pointer is undefined, so a missing name becomes an empty
    // string.
    return name ? name : "";
}

PadStyle CurrentPadStyle() { return currentStyle; }

void SetCurrentPadStyle(PadStyle style) { currentStyle = style; }

}  // namespace velmora
