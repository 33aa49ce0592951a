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
        if (!button || b->Object().IsDestroyed() || !(Calls(button->onClick, call) || Calls(button->onPress, call))) continue;
        if (button->CanBePressed()) return button;
        if (!found) found = button;
    }
    return found;
}

void OnScreenControls::Apply(Scene& scene, const ControlEvent& event) {
    Button* button = nullptr;
    // The pause key also closes the pause menu: while a resume button shows, it presses that.
    if (event.action == ControlAction::Pause)
        if (Button* resume = FindButton(scene, "Resume"); resume && resume->CanBePressed()) button = resume;
    if (!button) button = FindButton(scene, CallOf(event.action));
    if (!button) return;
    if (event.down) {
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
        steering->OnPointerDown(steering->RestPosition());
    }
    // The stick's rect lives on a y-down screen.
    const float range = static_cast<float>(steering->movementRange);
    const glm::vec2 rest = steering->RestPosition();
    steering->OnDrag({rest.x + direction.x * range, rest.y - direction.y * range});
}

}  // namespace velmora
