#pragma once
// The actions a player binds to a key and to a pad button, and how each reaches the game: a
// direction of the stick, an on-screen button's action, or one of the letter keys the hero
// reads himself (the game's own key names in the key state).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/input/PlayerControls.h"

namespace velmora {

enum class InputAction : std::uint8_t {
    WalkUp,
    WalkDown,
    WalkLeft,
    WalkRight,
    Attack,
    SecondAttack,  // the hero's own attack key
    Roll,
    Block,       // held
    StartBlock,  // the hero's own block key: the block lasts until the block button lets go
    Interact,
    Protection,
    Magic,
    OneHandSword,
    TwoHandSword,
    Pause,
    Count  // not an action: the number of actions
};

enum class InputDevice : std::uint8_t { Keyboard, Pad };

struct InputActionInfo {
    // The action's name in the settings file ("walkUp", "attack").
    const char* id;
    // What the controls page calls it ("Walk up").
    const char* label;
    // The stick direction it pushes: 0 up, 1 down, 2 left, 3 right; -1 for none.
    int walkDirection;
    // The on-screen button it presses, ControlAction::Count for none.
    ControlAction control;
    // The game's key it presses in the key state, for the keys the hero reads himself. From the
    // keyboard that key takes the place of `control`; from a pad `control` comes first.
    std::optional<Key> gameKey;
};

const InputActionInfo& ActionInfo(InputAction action);
// The action of that settings-file id, or none.
std::optional<InputAction> ActionFromId(std::string_view id);

inline constexpr int kInputActionCount = static_cast<int>(InputAction::Count);

}  // namespace velmora
