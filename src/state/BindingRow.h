#pragma once
// One row of the controls page: an action, the key and the pad button it is bound to, each on
// a button that starts the choice of a new one.

#include <string>

#include "platform/input/InputAction.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/TextLabel.h"
#include "state/ControlsPage.h"

namespace velmora {

class BindingRow : public Behaviour {
public:
    // The action's name in the settings file ("attack", "walkUp").
    std::string action;
    ControlsPage* page = nullptr;
    // The row's texts: the action, its key, its pad button. Kept up to date every frame.
    TextLabel* nameLabel = nullptr;
    TextLabel* keyLabel = nullptr;
    TextLabel* padLabel = nullptr;

    void OnCreate() override;
    void OnFrame() override;

    // Bound to the row's two buttons.
    void ChooseKey();
    void ChoosePadButton();

    static void Describe(Fields<BindingRow>& f) {
        f("action", &BindingRow::action).Require(IsActionId, "the name of an action (attack, walkUp, ...)");
        f("page", &BindingRow::page).Required();
        f("nameLabel", &BindingRow::nameLabel);
        f("keyLabel", &BindingRow::keyLabel);
        f("padLabel", &BindingRow::padLabel);
        f.Operation("ChooseKey", &BindingRow::ChooseKey);
        f.Operation("ChoosePadButton", &BindingRow::ChoosePadButton);
    }

private:
    static bool IsActionId(const DataNode& in) { return !in.IsString() || ActionFromId(in.AsString()).has_value(); }
    InputAction Action() const;
};

}  // namespace velmora
