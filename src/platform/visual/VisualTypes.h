#pragma once

namespace velmora {

// Registers Visual and Camera.
void RegisterVisualTypes();

}  // namespace velmora
