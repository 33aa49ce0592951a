/*
 * Turns control events into calls on the scene's own buttons and stick. A press is offered to the
 * menu focus first, then for a confirm to the dialogue button, then to a panel button, and only
 * then to the button bound to the action. Whoever takes the press also decides where the release
 * goes, through a flag kept per action. Steering holds on to the stick it found between calls, so
 * Forget must run when the scene changes.
 */
#include "platform/ui/OnScreenControls.h"

#include <glm/geometric.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/VirtualStick.h"

namespace velmora {
namespace {

bool Calls(const std::vector<OperationBinding>& bindings, std::string_view call) {
    for (const OperationBinding& b : bindings)
        if (b.call == call) return true;
    return false;
}

}  // namespace

std::string_view OnScreenControls::CallOf(ControlAction action) {
    switch (action) {
        case ControlAction::Attack: return "Attack";
        case ControlAction::Roll: return "RollForward";
        case ControlAction::Block: return "StartBlocking";
        case ControlAction::Interact: return "Interact";
        case ControlAction::Protection: return "ProtectionSpellButton";
        case ControlAction::Magic: return "MagicSpellButton";
        case ControlAction::Pause: return "Pause";
        case ControlAction::Count: break;
    }
    return "";
}

Button* OnScreenControls::FindButton(Scene& scene, std::string_view call) {
    Button* found = nullptr;
    for (Behaviour* b : scene.AllBehaviours()) {
        auto* button = dynamic_cast<Button*>(b);
        // Destroyed objects can still be listed, so their buttons are passed over.
        if (!button || b->Object().IsDestroyed() || !(Calls(button->onClick, call) || Calls(button->onPress, call)))
            continue;
        if (button->CanBePressed()) return button;
        // Kept as a fallback: clicking a locked button can still show what unlocks it.
        if (!found) found = button;
    }
    return found;
}

Button* OnScreenControls::FindPanelButton(Scene& scene, ControlAction action) {
    // FindButton may fall back to a button that cannot be pressed; here that counts as none.
    auto shown = [&](std::string_view call) -> Button* {
        Button* b = FindButton(scene, call);
        return b && b->CanBePressed() ? b : nullptr;
    };
    // Confirm (attack, interact, Enter): the first choice of the panel on screen.
    if (action == ControlAction::Attack || action == ControlAction::Interact) {
        for (std::string_view call : {"Resume", "Play", "ReloadScene"})
            if (Button* b = shown(call)) return b;
    }
    // Back (pause, Escape): out of the pause menu, else from a win or death panel to the menu.
    if (action == ControlAction::Pause) {
        if (Button* b = shown("Resume")) return b;
        for (Behaviour* behaviour : scene.AllBehaviours()) {
            auto* b = dynamic_cast<Button*>(behaviour);
            if (!b || !b->CanBePressed()) continue;
            for (const OperationBinding& binding : b->onClick)
                if (binding.call == "MoveScene" && binding.arg == OperationArg(0)) return b;
        }
    }
    return nullptr;
}

void OnScreenControls::Apply(Scene& scene, const ControlEvent& event) {
    // While a panel shows (pause, win, death, the main menu) an action's press chooses on it
    // at once, and its release is the panel's too.
    bool& toPanel = panelPress[static_cast<std::size_t>(event.action)];
    if (event.down) {
        if (focus.Press(scene, event)) {
            toPanel = true;
            return;
        }
        // Enter and the pad's A read the dialogue on; Space still attacks.
        if (event.menu == MenuCommand::Confirm) {
            if (Button* next = FindButton(scene, kDialogueNext); next && next->CanBePressed()) {
                MenuFocus::PressWidget(*next);
                toPanel = true;
                return;
            }
        }
        if (Button* choice = FindPanelButton(scene, event.action)) {
            // The whole tap happens now because the key's release will be swallowed, which would
            // otherwise leave the button held.
            choice->Press();
            choice->Click();
            choice->Release();
            toPanel = true;
            return;
        }
        // Clears a flag left by an earlier press whose release never came, so this press gets its
        // own release.
        toPanel = false;
    } else if (toPanel) {
        toPanel = false;
        return;
    }
    Button* button = FindButton(scene, CallOf(event.action));
    if (!button) return;
    if (event.down) {
        // Only the release event calls Release, so a hold lasts as long as the key is down.
        button->Press();
        button->Click();
    } else {
        button->Release();
    }
}

void OnScreenControls::Steer(Scene& scene, glm::vec2 direction) {
    if (glm::length(direction) < 1e-4f) {
        if (steering) steering->OnRelease();
        steering = nullptr;
        return;
    }
    if (!steering) {
        steering = scene.FindObjectOfType<VirtualStick>();
        if (!steering) return;
        // The drag starts at the rest position, the same point the offsets below are measured
        // from.
        steering->OnPointerDown(steering->RestPosition());
    }
    // The stick's rect lives on a y-down screen.
    const float range = static_cast<float>(steering->movementRange);
    const glm::vec2 rest = steering->RestPosition();
    // Up is positive in the direction but negative on screen: with rest (100, 600) and range 50,
    // direction (0, 1) drags to (100, 550).
    steering->OnDrag({rest.x + direction.x * range, rest.y - direction.y * range});
}

}  // namespace velmora
