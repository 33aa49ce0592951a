#include "app/InputReplay.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace velmora {
namespace {

// Pointers are points of the reference screen, as the driver's finger taps them.
constexpr glm::vec2 kScreen{Widget::kReferenceSize.x, Widget::kReferenceSize.y};

}  // namespace

void InputReplay::BeforeFrame(long frame) {
    if (engine.SceneLoadCount() != boundLoad) {
        // A new scene: nothing of the old one is held any more, as the driver's hands forget.
        boundLoad = engine.SceneLoadCount();
        controls.Forget();
        router.CancelAll();
    }
    for (; next < script.events.size() && script.events[next].frame <= frame; ++next) Play(script.events[next]);
}

void InputReplay::Play(const InputEvent& e) {
    Scene& scene = engine.GetScene();
    ++played;
    switch (e.device) {
        case InputEvent::Device::Stick: controls.Steer(scene, e.value); break;
        case InputEvent::Device::Key:
            if (e.action == InputEvent::Action::Down) Input::PressKey(e.key);
            else Input::ReleaseKey(e.key);
            break;
        case InputEvent::Device::Pointer:
            if (e.action == InputEvent::Action::Down) router.PointerDown(e.pointer, e.value, kScreen, scene);
            else if (e.action == InputEvent::Action::Move) router.PointerMove(e.pointer, e.value, kScreen, scene);
            else router.PointerUp(e.pointer, e.value, kScreen, scene);
            break;
        case InputEvent::Device::Button: {
            const SceneObject* object = scene.Find(e.control);
            Button* button = object ? object->Get<Button>() : nullptr;
            if (!button) {
                --played;
                ++missed;
                if (warned.insert(e.control).second)
                    Log::Warning("replay: no button at '" + e.control.substr(0, 60) + "' in scene " + scene.Name() +
                                 " (frame " + std::to_string(e.frame) + "); its events are skipped");
                break;
            }
            // A click is a whole tap: pressed, let go and clicked, as a quick touch is.
            if (e.action == InputEvent::Action::Press || e.action == InputEvent::Action::Click) button->Press();
            if (e.action == InputEvent::Action::Release || e.action == InputEvent::Action::Click) button->Release();
            if (e.action == InputEvent::Action::Click) button->Click();
            break;
        }
    }
}

}  // namespace velmora
