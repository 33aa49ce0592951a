#pragma once
// The names of keys and pad buttons: as the screen shows them (a pad's buttons with the labels
// printed on that pad) and as the settings file writes them. The controls page and the HUD's
// hints take their texts from here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputBindings.h"

namespace velmora {

// Whose labels a pad's buttons carry.
enum class PadStyle : std::uint8_t { Generic, Xbox, PlayStation, Nintendo };

// The style of an SDL_GameControllerType value.
PadStyle PadStyleOf(int controllerType);
const char* PadStyleName(PadStyle style);

// What is printed on the pad's button in that position (an SDL game-controller button): the
// bottom face button is "A" on an Xbox pad, "Cross" on a PlayStation pad and "B" on a Nintendo
// pad, whose A and B (and X and Y) sit the other way round. "" for kNoButton.
std::string PadButtonLabel(int button, PadStyle style);
// The key's name as SDL gives it for the player's layout ("Space", "Left Shift", "A"); "" for
// kNoKey or a key SDL cannot name.
std::string KeyLabel(InputBindings::KeyCode key);

// The texts of the key and the pad button an action is bound to, for hints; "" when unbound.
std::string ActionKeyLabel(const InputBindings& bindings, InputAction action);
std::string ActionPadLabel(const InputBindings& bindings, InputAction action, PadStyle style);

// The settings file's names: SDL's key names (read without regard to case) and SDL's pad
// button names ("a", "dpup", "leftshoulder").
std::optional<InputBindings::KeyCode> KeyFromName(std::string_view name);
std::optional<int> PadButtonFromName(std::string_view name);
std::string PadButtonName(int button);

// The pad the player plugged in or pressed last, Generic when there is none: SdlInput keeps it,
// the hints and the controls page show its labels. Process-wide, main thread only.
PadStyle CurrentPadStyle();
void SetCurrentPadStyle(PadStyle style);

}  // namespace velmora
