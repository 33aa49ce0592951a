#include "app/InputPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace velmora {
namespace {

// Pointers are points of the reference screen, as the driver's finger taps them.
constexpr glm::vec2 kScreen{Widget::kReferenceSize.x, Widget::kReferenceSize.y};

}  // namespace

void InputPlayer::NoticeNewScene() {
    if (engine.SceneLoadCount() == boundLoad) return;
    boundLoad = engine.SceneLoadCount();
    controls.Forget();
    router.CancelAll();
}

bool InputPlayer::Play(const InputEvent& e) {
    NoticeNewScene();
    Scene& scene = engine.GetScene();
    switch (e.device) {
        case InputEvent::Device::Stick: controls.Steer(scene, e.value); break;
        case InputEvent::Device::Key:
            if (e.action == InputEvent::Action::Down)
                Input::PressKey(e.key);
            else
                Input::ReleaseKey(e.key);
            break;
        case InputEvent::Device::Pointer:
            if (e.action == InputEvent::Action::Down)
                router.PointerDown(e.pointer, e.value, kScreen, scene);
            else if (e.action == InputEvent::Action::Move)
                router.PointerMove(e.pointer, e.value, kScreen, scene);
            else
                router.PointerUp(e.pointer, e.value, kScreen, scene);
            break;
        case InputEvent::Device::Button: {
            const SceneObject* object = scene.Find(e.control);
            Button* button = object ? object->Get<Button>() : nullptr;
            if (!button) {
                // Bounded: a long soak names few buttons, and a script only its own.
                if (warned.size() < 64 && warned.insert(e.control).second)
                    Log::Warning("replay: no button at '" + Log::Excerpt(e.control, 60) + "' in scene " + scene.Name() +
                                 " (frame " + std::to_string(e.frame) + "); its events are skipped");
                return false;
            }
            // A click is a whole tap: pressed, let go and clicked, as a quick touch is.
            if (e.action == InputEvent::Action::Press || e.action == InputEvent::Action::Click) button->Press();
            if (e.action == InputEvent::Action::Release || e.action == InputEvent::Action::Click) button->Release();
            if (e.action == InputEvent::Action::Click) button->Click();
            break;
        }
    }
    return true;
}

}  // namespace velmora
