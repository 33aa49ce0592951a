#include "platform/input/PlayerControls.h"

namespace velmora {

const char* ControlActionName(ControlAction action) {
    switch (action) {
        case ControlAction::Attack: return "Attack";
        case ControlAction::Roll: return "Roll";
        case ControlAction::Block: return "Block";
        case ControlAction::Interact: return "Interact";
        case ControlAction::Protection: return "Protection";
        case ControlAction::Magic: return "Magic";
        case ControlAction::Pause: return "Pause";
        case ControlAction::Count: break;
    }
    return "";
}

}  // namespace velmora
