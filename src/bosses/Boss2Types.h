#pragma once
// Registers the boss of level 8 (BossLevel2) with the type registry. Calling it again does
// nothing.

namespace velmora {

void RegisterBoss2Types();

}  // namespace velmora
