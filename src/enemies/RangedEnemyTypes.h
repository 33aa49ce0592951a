#pragma once
// Registers the ranged and sight-line enemy kinds (EnemyBee, EnemyGoblinRange, EnemyNinja,
// EnemyTreant) with the type registry under the names scene files use. Calling it again does
// nothing. These kinds keep no globals of their own.

namespace velmora {

void RegisterRangedEnemyTypes();

}  // namespace velmora
