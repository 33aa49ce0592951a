#include "platform/ui/Button.h"

namespace velmora {
namespace {

// Index loop: an operation may add bindings to the list it was called from.
void InvokeAll(const std::vector<OperationBinding>& bindings) {
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].Invoke();
}

}  // namespace

void Button::Click() {
    if (!CanBePressed()) return;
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
