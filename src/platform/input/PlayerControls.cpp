/*
 * Maps control actions and menu commands to fixed display strings; the pointers are to string
 * literals, so a caller must not free them.
 */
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
        // Count is the size of the enum rather than an action, so it leaves the switch and gets
        // the empty string.
        case ControlAction::Count: break;
    }
    return "";
}

const char* MenuCommandName(MenuCommand command) {
    switch (command) {
        case MenuCommand::None: return "None";
        case MenuCommand::Up: return "Up";
        case MenuCommand::Down: return "Down";
        case MenuCommand::Left: return "Left";
        case MenuCommand::Right: return "Right";
        case MenuCommand::Next: return "Next";
        case MenuCommand::Previous: return "Previous";
        case MenuCommand::Confirm: return "Confirm";
        case MenuCommand::Back: return "Back";
    }
    // Reached by a value outside the enum, such as a bad cast; the result is still not null.
    return "";
}

}  // namespace velmora
