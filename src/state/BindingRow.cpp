/*
 * Redraws one row's key and pad names from the player's bindings on every frame, so nothing has to
 * notify the row when a binding changes. The action's own label is written once, on creation.
 * Presses are passed to the page, and the row notices the choice that follows through NowChoosing.
 */
#include "state/BindingRow.h"

#include "platform/engine/Engine.h"
#include "platform/input/BindingNames.h"
#include "platform/input/InputBindings.h"
#include "platform/settings/PlayerSettings.h"

namespace velmora {
namespace {

constexpr const char* kWaiting = "\u2026";  // the choice is under way
constexpr const char* kUnbound = "\u2013";

void Show(TextLabel* label, const std::string& text) {
    // Only a change is written: the text's storage is kept from frame to frame.
    if (label && label->text != text) label->text = text;
}

}  // namespace

// An id that names no action yields Attack, so the callers need no empty case.
InputAction BindingRow::Action() const { return ActionFromId(action).value_or(InputAction::Attack); }

void BindingRow::OnCreate() {
    if (nameLabel) nameLabel->text = ActionInfo(Action()).label;
}

void BindingRow::OnFrame() {
    const InputBindings& bindings = Engine::Current().GetPlayerSettings().bindings;
    const InputAction a = Action();
    const auto& choosing = bindings.NowChoosing();
    auto shown = [&](InputDevice device, const std::string& name) -> std::string {
        // Action and device must both match: while a key is being chosen, this row's pad label
        // keeps its name.
        if (choosing && choosing->action == a && choosing->device == device) return kWaiting;
        return name.empty() ? kUnbound : name;
    };
    Show(keyLabel, shown(InputDevice::Keyboard, ActionKeyLabel(bindings, a)));
    Show(padLabel, shown(InputDevice::Pad, ActionPadLabel(bindings, a, CurrentPadStyle())));
}

void BindingRow::ChooseKey() {
    if (page) page->ChooseKey(Action());
}

void BindingRow::ChoosePadButton() {
    if (page) page->ChoosePadButton(Action());
}

}  // namespace velmora
