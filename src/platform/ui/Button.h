#pragma once
// A button that calls public operations. The renderer (and the autoplay driver) report the
// pointer: Press when it goes down on the button, Release when it goes up, and Click when it
// goes up still on the button. Press and Click do nothing unless the button is active,
// enabled and pressable; a click on a shown button that cannot be pressed says why on screen
// when the button has a lockedText.

#include <string>
#include <vector>

#include "platform/scene/OperationBinding.h"
#include "platform/ui/Widget.h"

namespace velmora {

class Button : public Widget {
public:
    // Refused presses and clicks while false (a locked level button).
    bool pressable = true;
    std::vector<OperationBinding> onClick;
    // For hold buttons such as block: called when the pointer goes down and up.
    std::vector<OperationBinding> onPress;
    std::vector<OperationBinding> onRelease;
    // What unlocks a button that cannot be pressed ("Win level 3 to unlock"): drawn on it while
    // locked, and shown on screen when it is clicked then.
    std::string lockedText;
    // Drawn as the chosen one of a set (the graphics quality in use).
    bool selected = false;
    // Drawn as nothing: a press area over other widgets (the dialogue box takes taps so).
    bool invisible = false;

    static void Describe(Fields<Button>& f) {
        DescribeWidget(f);
        f("pressable", &Button::pressable);
        f("onClick", &Button::onClick).CalledWithoutValue();
        f("onPress", &Button::onPress).CalledWithoutValue();
        f("onRelease", &Button::onRelease).CalledWithoutValue();
        f("lockedText", &Button::lockedText);
        f("selected", &Button::selected);
        f("invisible", &Button::invisible);
    }

    // Active, enabled and pressable.
    bool CanBePressed() const { return pressable && IsActiveAndEnabled(); }

    // Calls onClick in order. Refused while it cannot be pressed; a shown, enabled button with a
    // lockedText then puts "Locked: <lockedText>" on screen.
    void Click();
    // Calls onPress in order; the button is held until Release. A second press while held
    // does nothing.
    void Press();
    // Calls onRelease in order after a press the button took, even if it was hidden, disabled
    // or made unpressable meanwhile, so that a hold never sticks. Nothing without a press.
    void Release();
    bool IsHeld() const { return held; }

private:
    bool held = false;
};

}  // namespace velmora
