#pragma once
// Registers the boss of level 4 (BossLevel1) with the type registry under the name scene files
// use. Calling it again does nothing.

namespace velmora {

void RegisterBoss1Types();

}  // namespace velmora
