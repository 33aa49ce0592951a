#pragma once
// The controls a player has besides the game's own letter keys: a stick direction and the
// on-screen buttons' actions, whichever device they come from (arrow keys, a pad).

#include <cstdint>

namespace velmora {

enum class ControlAction : std::uint8_t { Attack, Roll, Block, Interact, Protection, Magic, Pause, Count };

const char* ControlActionName(ControlAction action);

// One action going down or up.
struct ControlEvent {
    ControlAction action;
    bool down;
};

}  // namespace velmora
