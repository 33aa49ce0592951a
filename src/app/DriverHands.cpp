/*
 * Turns the driver's decisions into touches on the stick, the buttons and the ad card. With a
 * recorder set, each touch is written down just before it is carried out, so the record keeps the
 * order of play. `held` and `steering` remember what is still down, which lets a release be sent
 * once and only when something was pressed.
 */
#include "app/DriverHands.h"

#include <glm/geometric.hpp>

#include "app/InputRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "render/HudOverlayLayout.h"

namespace velmora {
namespace {

// The screen the driver's finger taps on: the reference screen itself.
constexpr glm::vec2 kScreen{Widget::kReferenceSize.x, Widget::kReferenceSize.y};
constexpr int kFinger = 0;

}  // namespace

void DriverHands::Forget() {
    controls.Forget();
    // The old button is dropped without a Release, since its widget went with the old scene.
    held = nullptr;
    steering = false;
    router.CancelAll();
}

void DriverHands::Steer(Scene& scene, Vec3 direction, float push) {
    glm::vec2 d{direction.x, direction.z};
    const float length = glm::length(d);
    // A direction too short to normalise counts as letting go, which also avoids dividing by zero
    // below.
    if (length < 1e-4f || push <= 0.0f) {
        // The centred stick is sent once, on the change from steering to not steering; further
        // zero pushes send and record nothing.
        if (steering) {
            controls.Steer(scene, {0.0f, 0.0f});
            if (recording) recording->Stick({0.0f, 0.0f});
        }
        steering = false;
        return;
    }
    // Height is ignored and the push is capped at 1: direction (3, 0, 4) with push 0.5 has length
    // 5 and gives the stick (0.3, 0.4).
    const glm::vec2 stick = d / length * std::min(push, 1.0f);
    controls.Steer(scene, stick);
    if (recording) recording->Stick(stick);
    steering = true;
}

bool DriverHands::Tap(Button* button) {
    if (!button || !button->CanBePressed()) return false;
    if (recording) recording->Touch(*button, InputEvent::Action::Click);
    button->Press();
    button->Release();
    button->Click();
    return true;
}

void DriverHands::Hold(Button* button) {
    // A button that cannot be pressed leaves the present hold as it is; only an accepted new one
    // lets go of the old.
    if (held == button || !button || !button->CanBePressed()) return;
    LetGo();
    if (recording) recording->Touch(*button, InputEvent::Action::Press);
    button->Press();
    held = button;
}

void DriverHands::LetGo() {
    // A held button is released even if it was hidden meanwhile, so the hold never sticks.
    if (held && recording) recording->Touch(*held, InputEvent::Action::Release);
    if (held) held->Release();
    held = nullptr;
}

void DriverHands::TapAdClose(Scene& scene) {
    // The layout and the router must be given the same screen size, or the point would miss the
    // close button.
    const glm::vec2 close = AdCardLayout(kScreen).close.Center();
    if (recording) recording->Pointer(kFinger, InputEvent::Action::Down, close);
    router.PointerDown(kFinger, close, kScreen, scene);
    if (recording) recording->Pointer(kFinger, InputEvent::Action::Up, close);
    router.PointerUp(kFinger, close, kScreen, scene);
}

}  // namespace velmora
