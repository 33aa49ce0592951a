#pragma once
// Registers every enemy behaviour with the type registry under the name scene files use: the
// fifteen kinds, SkeletonSpawn, and the template's helpers PlayerDetector and EnemyWeapon.
// Calling it again does nothing. The kinds' pooled shots (fireball, shuriken, vine, arrow,
// poison) come from the pool types, registered with them.

namespace velmora {

void RegisterEnemyTypes();

}  // namespace velmora
