#pragma once
// Which key and which pad button each action is bound to, one of each at most, no key or button
// bound to two actions; and the choice of a new one on the controls page: the page starts
// choosing, the next key or button the player presses is offered (by SdlInput), and the page
// takes the outcome.
//
// A key is an SDL key code (what the key types, so the player's layout names it); a pad button
// is an SDL game-controller button by position (the bottom face button is "a" on every pad).

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input/InputAction.h"

namespace velmora {

class InputBindings {
public:
    using KeyCode = std::int32_t;
    static constexpr KeyCode kNoKey = 0;
    static constexpr int kNoButton = -1;

    // The default bindings.
    InputBindings();

    KeyCode KeyOf(InputAction action) const { return keys[Index(action)]; }
    int PadButtonOf(InputAction action) const { return buttons[Index(action)]; }
    static KeyCode DefaultKey(InputAction action);
    static int DefaultPadButton(InputAction action);
    // The action bound to the key or button, if any.
    std::optional<InputAction> ActionOfKey(KeyCode key) const;
    std::optional<InputAction> ActionOfPadButton(int button) const;
    // Keys no action may take: F11 switches full screen.
    static bool IsReservedKey(KeyCode key);
    // The key a binding names for a key: the right-hand Shift, Ctrl, Alt and the keypad's Enter
    // are their main twins, so that both act alike. Lookups and bindings go through it.
    static KeyCode MainKey(KeyCode key);

    enum class BindOutcome { Bound, Taken, Reserved };
    struct BindResult {
        BindOutcome outcome = BindOutcome::Bound;
        // Who holds the key or button, when Taken.
        InputAction holder = InputAction::Count;
    };
    // Binds unless another action holds it (Taken, naming the holder) or it is reserved. Binding
    // an action to what it already has is Bound.
    BindResult BindKey(InputAction action, KeyCode key);
    BindResult BindPadButton(InputAction action, int button);
    // Sets without a check, for the settings file, which checks the whole table itself; kNoKey
    // and kNoButton leave the action unbound.
    void SetKey(InputAction action, KeyCode key) { keys[Index(action)] = MainKey(key); }
    void SetPadButton(InputAction action, int button) { buttons[Index(action)] = button; }
    void ResetToDefaults();
    // The same table (the choice under way does not count).
    bool SameBindings(const InputBindings& other) const { return keys == other.keys && buttons == other.buttons; }

    // The choice of a new key or button.
    struct Choice {
        InputAction action;
        InputDevice device;
    };
    enum class ChoiceResult { Bound, Taken, Reserved, Cancelled };
    struct ChoiceOutcome {
        ChoiceResult result;
        Choice choice;
        // The key or button pressed (for Bound, Taken, Reserved).
        int code = 0;
        // Who holds it, when Taken.
        InputAction holder = InputAction::Count;
    };
    // Waits for the next key (or pad button) for `action`; a choice under way is dropped.
    void StartChoosing(InputAction action, InputDevice device);
    void CancelChoosing();
    const std::optional<Choice>& NowChoosing() const { return choosing; }
    // A key went down while choosing. Escape cancels; a reserved or taken key is refused and the
    // choice goes on; a key without a name is passed over; while choosing a pad button, other
    // keys are passed over. Nothing when no choice is under way.
    void OfferKey(KeyCode key);
    // A pad button went down while choosing; passed over while choosing a key.
    void OfferPadButton(int button);
    // The latest outcome since the last take, once.
    std::optional<ChoiceOutcome> TakeOutcome();

private:
    static std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }
    void Finish(const ChoiceOutcome& outcome, bool done);

    std::array<KeyCode, kInputActionCount> keys{};
    std::array<int, kInputActionCount> buttons{};
    std::optional<Choice> choosing;
    std::optional<ChoiceOutcome> outcome;
};

}  // namespace velmora
