#pragma once
// The controls page of the settings: a row per action (BindingRow) with its key and its pad
// button. Pressing a row's button starts the choice of a new one, which the next key (or pad
// button) pressed makes; one that another action holds is refused with a message naming that
// action, and Escape cancels. Every change is saved to the settings file at once.

#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/InputAction.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/TextLabel.h"

namespace velmora {

class InputBindings;

class ControlsPage : public Behaviour {
public:
    // The line under the rows: what to press, a refusal, what was bound. The text the scene
    // gives it is the hint shown when nothing is under way.
    TextLabel* message = nullptr;
    // The pad columns' headings: they name whose labels the pad buttons show.
    std::vector<TextLabel*> padHeadings;
    // Shown again when the page closes (the pause panel, the main menu's settings).
    SceneObject* returnTo = nullptr;
    SoundClip click;

    void OnCreate() override;
    void OnFrame() override;

    // Wait for the next key (pad button) for `action`; the rows' buttons call these.
    void ChooseKey(InputAction action);
    void ChoosePadButton(InputAction action);
    // Every action back to its default key and pad button, saved.
    void ResetToDefaults();
    // Hides the page and shows returnTo; a choice under way is dropped.
    void Back();

    static void Describe(Fields<ControlsPage>& f) {
        f("message", &ControlsPage::message);
        f("padHeadings", &ControlsPage::padHeadings);
        f("returnTo", &ControlsPage::returnTo);
        f("click", &ControlsPage::click);
        f.Operation("ResetToDefaults", &ControlsPage::ResetToDefaults);
        f.Operation("Back", &ControlsPage::Back);
    }

protected:
    // Leaving the page (closed, or the scene goes) drops a choice under way, so that no key is
    // taken for one after the page is gone.
    void OnDeactivated() override;

private:
    static InputBindings& Bindings();
    void Choose(InputAction action, InputDevice device);
    void ShowOutcome();
    void Say(std::string text);
    void Click();
    // "; not saved: ..." when saving failed, else "".
    static std::string SaveNote();

    std::string hint;
};

}  // namespace velmora
