#include "platform/ui/Button.h"

#include "platform/ui/ScreenNotice.h"

namespace velmora {
namespace {

// Index loop: an operation may add bindings to the list it was called from.
void InvokeAll(const std::vector<OperationBinding>& bindings) {
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke();
}

}  // namespace

void Button::Click() {
    if (!CanBePressed()) {
        // A locked level says what unlocks it rather than doing nothing.
        if (IsActiveAndEnabled() && !lockedText.empty()) ScreenNotice::Show("Locked: " + lockedText);
        return;
    }
    InvokeAll(onClick);
}

void Button::Press() {
    if (held || !CanBePressed()) return;
    held = true;
    InvokeAll(onPress);
}

void Button::Release() {
    if (!held) return;
    held = false;
    InvokeAll(onRelease);
}

}  // namespace velmora
