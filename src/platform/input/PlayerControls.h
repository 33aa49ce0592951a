#pragma once
// The controls a player has besides the game's own letter keys: a stick direction and the
// on-screen buttons' actions, whichever device they come from (arrow keys, a pad), and what the
// same keys and buttons mean on a menu.

#include <cstdint>

namespace velmora {

enum class ControlAction : std::uint8_t { Attack, Roll, Block, Interact, Protection, Magic, Pause, Count };

const char* ControlActionName(ControlAction action);

// What a key or pad button does on a menu and on an open dialogue: the focus moves (arrows and
// the d-pad to the nearest widget that way, Tab and Shift+Tab in reading order), confirm
// (Enter, the pad's A) and back (Escape, the pad's B and Start).
enum class MenuCommand : std::uint8_t { None, Up, Down, Left, Right, Next, Previous, Confirm, Back };

const char* MenuCommandName(MenuCommand command);

// One action going down or up.
struct ControlEvent {
    ControlAction action;
    bool down;
    // What the same press also means on a menu or an open dialogue (Enter attacks during play,
    // confirms on a menu and shows a dialogue's next sentence); None when it only acts.
    MenuCommand menu = MenuCommand::None;
};

}  // namespace velmora
