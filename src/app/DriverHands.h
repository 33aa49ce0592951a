#pragma once
// The autoplay driver's hands: the thumb on the virtual stick, the taps and holds on the
// on-screen buttons, and the tap on the ad card's close button. They act only as a player's
// touches do: a drag of the knob, a button's press, release and click, a pointer on the card.

#include <cstdint>

#include "platform/scene/Placement.h"
#include "platform/ui/OnScreenControls.h"
#include "render/PointerRouter.h"

namespace velmora {

class Button;
class InputRecorder;
class Scene;

class DriverHands {
public:
    // A new scene: nothing of the old one is held any more (its widgets are gone).
    void Forget();

    // Pushes the stick toward `direction` on the ground (x right, z up the screen) by `push`
    // (0..1 of its range); a push of 0 lets the knob go.
    void Steer(Scene& scene, Vec3 direction, float push);
    void LetGoOfStick(Scene& scene) { Steer(scene, Vec3(0.0f), 0.0f); }
    bool IsSteering() const { return steering; }

    // A quick touch: pressed, let go and clicked. Nothing on a button that is not shown.
    bool Tap(Button* button);
    // Pressed and kept down until LetGo (block). Holds one button at a time.
    void Hold(Button* button);
    void LetGo();
    bool IsHolding() const { return held != nullptr; }

    // Taps the close button of the ad card that covers the screen.
    void TapAdClose(Scene& scene);

    // Every touch from now on is also written down there (nullptr: none).
    void RecordInto(InputRecorder* recorder) { recording = recorder; }

private:
    OnScreenControls controls;
    PointerRouter router;
    Button* held = nullptr;
    bool steering = false;
    InputRecorder* recording = nullptr;
};

}  // namespace velmora
