#include "platform/ui/Toggle.h"

namespace velmora {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // Changed before the calls: an operation that sets the toggle back to `on` calls nobody.
    isOn = on;
    for (std::size_t i = 0; i < onValueChanged.size(); ++i) onValueChanged[i].Invoke(OperationArg(on));
}

void Toggle::Click() {
    if (IsActiveAndEnabled()) SetIsOn(!isOn);
}

}  // namespace velmora
