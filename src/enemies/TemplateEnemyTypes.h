#pragma once
// Registers the template enemy and the first melee kinds (BasicEnemy, PlayerDetector,
// EnemyWeapon, BasicEliteEnemy, EnemyWolf, EnemyGeisha, EnemySoul) with the type registry.
// Calling it again does nothing.

#include <initializer_list>
#include <utility>

namespace velmora {

class Behaviour;

void RegisterTemplateEnemyTypes();

// For an enemy's start-up: logs one error naming the object and every reference of `wanted`
// (field name, value) that is missing, and disables the behaviour so that a badly wired scene
// stands the enemy still instead of crashing. True when all are present.
bool EnemyReferencesPresent(Behaviour& enemy, const char* kind,
                            std::initializer_list<std::pair<const char*, const void*>> wanted);

}  // namespace velmora
