#pragma once
// The skeleton family's behaviours, registered by name for scene data.

namespace velmora {

void RegisterSkeletonTypes();

}  // namespace velmora
