/*
 * Keeps one key and one pad button per action in two arrays indexed by the action, and runs the
 * choice of a new one as a small state machine. StartChoosing opens a choice, each offered press
 * is tried through BindKey or BindPadButton, and Finish records the result. A refused press leaves
 * the choice open, while a successful or cancelled one closes it. TakeOutcome hands over the
 * latest result and clears it, so a result not taken in time is overwritten by the next.
 */
#include "platform/input/InputBindings.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <iterator>

namespace velmora {
namespace {

struct Defaults {
    InputBindings::KeyCode key;
    int button;
};

// In the order of InputAction.
constexpr Defaults kDefaults[] = {
    {SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {SDLK_SPACE, SDL_CONTROLLER_BUTTON_A},
    {SDLK_a, InputBindings::kNoButton},
    {SDLK_s, SDL_CONTROLLER_BUTTON_B},
    {SDLK_LSHIFT, SDL_CONTROLLER_BUTTON_X},
    {SDLK_d, InputBindings::kNoButton},
    {SDLK_e, SDL_CONTROLLER_BUTTON_Y},
    {SDLK_q, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {SDLK_w, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {SDLK_f, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {SDLK_g, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {SDLK_ESCAPE, SDL_CONTROLLER_BUTTON_START},
};
static_assert(std::size(kDefaults) == static_cast<std::size_t>(InputAction::Count),
              "every action needs its defaults, in the order of the enumeration");

}  // namespace

InputBindings::InputBindings() { ResetToDefaults(); }

InputBindings::KeyCode InputBindings::DefaultKey(InputAction action) { return kDefaults[Index(action)].key; }

int InputBindings::DefaultPadButton(InputAction action) { return kDefaults[Index(action)].button; }

std::optional<InputAction> InputBindings::ActionOfKey(KeyCode key) const {
    key = MainKey(key);
    // Unbound actions store kNoKey themselves, so searching for it would wrongly report the first
    // of them as its holder.
    if (key == kNoKey) return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<InputAction>(i);
    return std::nullopt;
}

std::optional<InputAction> InputBindings::ActionOfPadButton(int button) const {
    // Without this, -1 would match SecondAttack, which has no pad button by default.
    if (button == kNoButton) return std::nullopt;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == button) return static_cast<InputAction>(i);
    return std::nullopt;
}

bool InputBindings::IsReservedKey(KeyCode key) { return key == SDLK_F11; }

InputBindings::KeyCode InputBindings::MainKey(KeyCode key) {
    switch (key) {
        case SDLK_RSHIFT: return SDLK_LSHIFT;
        case SDLK_RCTRL: return SDLK_LCTRL;
        case SDLK_RALT: return SDLK_LALT;
        case SDLK_RGUI: return SDLK_LGUI;
        case SDLK_KP_ENTER: return SDLK_RETURN;
        default: return key;
    }
}

InputBindings::BindResult InputBindings::BindKey(InputAction action, KeyCode key) {
    // Folding comes first, so the right Shift is refused as Taken when Block holds the left one.
    key = MainKey(key);
    if (IsReservedKey(key)) return {BindOutcome::Reserved};
    // An action may be given its own key again. kNoKey has no holder, so binding it clears the
    // action's key.
    if (const auto holder = ActionOfKey(key); holder && *holder != action) return {BindOutcome::Taken, *holder};
    keys[Index(action)] = key;
    return {};
}

InputBindings::BindResult InputBindings::BindPadButton(InputAction action, int button) {
    if (const auto holder = ActionOfPadButton(button); holder && *holder != action)
        return {BindOutcome::Taken, *holder};
    buttons[Index(action)] = button;
    return {};
}

void InputBindings::ResetToDefaults() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = kDefaults[i].key;
        buttons[i] = kDefaults[i].button;
    }
}

void InputBindings::StartChoosing(InputAction action, InputDevice device) {
    // An outcome nobody took is dropped here, so the page can't mistake it for the result of this
    // choice.
    choosing = Choice{action, device};
    outcome.reset();
}

void InputBindings::CancelChoosing() {
    if (choosing) Finish({ChoiceResult::Cancelled, *choosing}, true);
}

// Setting done to false reports a refusal but keeps waiting for another press.
void InputBindings::Finish(const ChoiceOutcome& result, bool done) {
    outcome = result;
    if (done) choosing.reset();
}

void InputBindings::OfferKey(KeyCode key) {
    if (!choosing) return;
    // Tested before the device, so Escape also cancels a pad choice, and it can't be bound by
    // pressing it here.
    if (key == SDLK_ESCAPE) {
        CancelChoosing();
        return;
    }
    if (choosing->device != InputDevice::Keyboard) return;
    key = MainKey(key);
    // A key SDL cannot name could not be shown on the page nor written to the settings file.
    if (key == kNoKey || SDL_GetKeyName(key)[0] == '\0') return;
    const Choice c = *choosing;
    const BindResult r = BindKey(c.action, key);
    switch (r.outcome) {
        case BindOutcome::Bound: Finish({ChoiceResult::Bound, c, key}, true); break;
        // With the defaults, choosing for Attack and pressing S finds Roll as the holder: both
        // keep their keys, and the next press is tried.
        case BindOutcome::Taken: Finish({ChoiceResult::Taken, c, key, r.holder}, false); break;
        case BindOutcome::Reserved: Finish({ChoiceResult::Reserved, c, key}, false); break;
    }
}

void InputBindings::OfferPadButton(int button) {
    if (!choosing || choosing->device != InputDevice::Pad) return;
    // Also keeps out kNoButton, which BindPadButton would accept and so unbind the action.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    const Choice c = *choosing;
    const BindResult r = BindPadButton(c.action, button);
    // BindPadButton never answers Reserved, so anything but Taken means the button is bound.
    if (r.outcome == BindOutcome::Taken)
        Finish({ChoiceResult::Taken, c, button, r.holder}, false);
    else
        Finish({ChoiceResult::Bound, c, button}, true);
}

std::optional<InputBindings::ChoiceOutcome> InputBindings::TakeOutcome() {
    std::optional<ChoiceOutcome> taken = outcome;
    outcome.reset();
    return taken;
}

}  // namespace velmora
