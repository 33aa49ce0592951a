#pragma once
// An on/off switch (the sound toggle). A change of state calls onValueChanged with the new
// state as the operation's bool, unless the binding gives its own argument.

#include <vector>

#include "platform/scene/OperationBinding.h"
#include "platform/ui/Widget.h"

namespace velmora {

class Toggle : public Widget {
public:
    std::vector<OperationBinding> onValueChanged;

    static void Describe(Fields<Toggle>& f) {
        DescribeWidget(f);
        f("isOn", &Toggle::isOn);
        f("onValueChanged", &Toggle::onValueChanged);
    }

    bool IsOn() const { return isOn; }
    // Calls onValueChanged when the state changes; nothing when it is already `on`.
    void SetIsOn(bool on);
    // Changes the state and calls nobody.
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    // The player flips it: SetIsOn(!IsOn()) when the toggle is active and enabled.
    void Click();

private:
    bool isOn = true;
};

}  // namespace velmora
