#pragma once
// Registers the widgets with the type registry.

namespace velmora {

void RegisterUiTypes();

}  // namespace velmora
