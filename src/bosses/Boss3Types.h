#pragma once
// Registers the spider boss of level 12 (BossLevel3) with the type registry. Calling it again
// does nothing.

namespace velmora {

void RegisterBoss3Types();

}  // namespace velmora
