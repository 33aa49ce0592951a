/*
 * Runs the choice of a new key or pad button and reports on it in a single message line. Choose
 * hands the request to the shared InputBindings; on each frame ShowOutcome takes the result, if
 * there is one, and turns it into text, saving the settings when something was bound. Resetting
 * and leaving the page both cancel a choice under way and take its outcome, so that no later frame
 * reports it.
 */
#include "state/ControlsPage.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/input/BindingNames.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/PlayerSettings.h"

namespace velmora {
namespace {

const char* Label(InputAction action) { return ActionInfo(action).label; }

std::string CodeName(InputDevice device, int code) {
    return device == InputDevice::Keyboard ? KeyLabel(code) : PadButtonLabel(code, CurrentPadStyle());
}

}  // namespace

InputBindings& ControlsPage::Bindings() { return Engine::Current().GetPlayerSettings().bindings; }

// Saves as well as reports: building the message is what writes the settings, so a caller that
// drops this call also drops the save.
std::string ControlsPage::SaveNote() {
    PlayerSettings& settings = Engine::Current().GetPlayerSettings();
    if (settings.Save()) return "";
    return "; not saved: " + settings.SaveError();
}

void ControlsPage::OnCreate() {
    // Copied before Say first overwrites the label, since the scene's text could not be brought
    // back otherwise.
    if (message) hint = message->text;
}

void ControlsPage::OnFrame() {
    ShowOutcome();
    // "Pad", or the maker whose labels the pad buttons show ("PlayStation").
    const char* heading = PadStyleName(CurrentPadStyle());
    for (TextLabel* label : padHeadings)
        if (label && label->text != heading) label->text = heading;
}

void ControlsPage::ShowOutcome() {
    const auto outcome = Bindings().TakeOutcome();
    if (!outcome) return;
    using Result = InputBindings::ChoiceResult;
    const InputDevice device = outcome->choice.device;
    const char* other = device == InputDevice::Keyboard ? "key" : "pad button";
    const std::string name = CodeName(device, outcome->code);
    switch (outcome->result) {
        case Result::Bound: Say(fmt::format("{}: {}{}", Label(outcome->choice.action), name, SaveNote())); break;
        // The choice is not started again after a refusal; the message relies on InputBindings
        // still waiting for a press.
        case Result::Taken:
            Say(fmt::format("{} is taken by {}: press another {}, or Escape", name, Label(outcome->holder), other));
            break;
        case Result::Reserved:
            Say(fmt::format("{} switches full screen: press another {}, or Escape", name, other));
            break;
        case Result::Cancelled: Say(hint); break;
    }
}

void ControlsPage::Choose(InputAction action, InputDevice device) {
    Click();
    Bindings().StartChoosing(action, device);
    Say(fmt::format("Press a {} for {} (Escape cancels)", device == InputDevice::Keyboard ? "key" : "pad button",
                    Label(action)));
}

void ControlsPage::ChooseKey(InputAction action) { Choose(action, InputDevice::Keyboard); }

void ControlsPage::ChoosePadButton(InputAction action) { Choose(action, InputDevice::Pad); }

void ControlsPage::ResetToDefaults() {
    Click();
    InputBindings& bindings = Bindings();
    // Cancelled and emptied before the message is set: an outcome left behind would make the next
    // ShowOutcome replace that message.
    bindings.CancelChoosing();
    bindings.TakeOutcome();
    bindings.ResetToDefaults();
    Say("Every control is back to its default" + SaveNote());
}

void ControlsPage::Back() {
    Click();
    // Deactivation drops a choice under way, through OnDeactivated. The click comes first because
    // its sound source sits on the object being hidden.
    Object().SetActive(false);
    if (returnTo) returnTo->SetActive(true);
}

void ControlsPage::OnDeactivated() {
    // The page may be deactivated when there is no current engine, and Bindings() needs one.
    if (!Engine::HasCurrent()) return;
    InputBindings& bindings = Bindings();
    if (!bindings.NowChoosing()) return;
    bindings.CancelChoosing();
    bindings.TakeOutcome();
    Say(hint);
}

void ControlsPage::Say(std::string text) {
    if (message) message->text = std::move(text);
}

void ControlsPage::Click() {
    if (SoundSource* source = Object().Get<SoundSource>()) source->PlayOneShot(click, 1.0f);
}

}  // namespace velmora
