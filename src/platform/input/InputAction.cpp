/*
 * Holds one fixed row per action, saying how it is saved, labelled and delivered to the game.
 * Callers go from action to row by index, or from a saved id to the action by a linear search.
 */
#include "platform/input/InputAction.h"

#include <cassert>
#include <iterator>

namespace velmora {
namespace {

constexpr ControlAction kNone = ControlAction::Count;

// Rows are found by position. Roll fills both of the last two columns, so the keyboard presses S
// in the key state while a pad presses the roll button.
const InputActionInfo kActions[] = {
    {"walkUp", "Walk up", 0, kNone, std::nullopt},
    {"walkDown", "Walk down", 1, kNone, std::nullopt},
    {"walkLeft", "Walk left", 2, kNone, std::nullopt},
    {"walkRight", "Walk right", 3, kNone, std::nullopt},
    {"attack", "Attack", -1, ControlAction::Attack, std::nullopt},
    {"secondAttack", "Attack, 2nd key", -1, kNone, Key::A},
    // The keyboard's roll is the hero's S; a pad presses the roll button.
    {"roll", "Roll", -1, ControlAction::Roll, Key::S},
    {"block", "Block (hold)", -1, ControlAction::Block, std::nullopt},
    {"startBlock", "Start a block", -1, kNone, Key::D},
    {"interact", "Interact", -1, ControlAction::Interact, std::nullopt},
    {"protection", "Protection", -1, ControlAction::Protection, std::nullopt},
    {"magic", "Magic", -1, ControlAction::Magic, std::nullopt},
    {"oneHandSword", "One-hand sword", -1, kNone, Key::F},
    {"twoHandSword", "Two-hand sword", -1, kNone, Key::G},
    {"pause", "Pause", -1, ControlAction::Pause, std::nullopt},
};
// Only the number of rows is checked; two swapped rows would still compile and exchange their
// actions.
static_assert(std::size(kActions) == static_cast<std::size_t>(InputAction::Count),
              "every action needs its row, in the order of the enumeration");

}  // namespace

const InputActionInfo& ActionInfo(InputAction action) {
    const auto i = static_cast<std::size_t>(action);
    assert(i < std::size(kActions) && "InputAction::Count is not an action");
    return kActions[i];
}

// Ids must match exactly, so renaming one in the table makes a settings entry under the old id
// unknown.
std::optional<InputAction> ActionFromId(std::string_view id) {
    for (std::size_t i = 0; i < std::size(kActions); ++i)
        if (id == kActions[i].id) return static_cast<InputAction>(i);
    return std::nullopt;
}

}  // namespace velmora
