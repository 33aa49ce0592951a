/*
 * Enters the ranged and sight-line enemy classes in the type registry.
 */
#include "enemies/RangedEnemyTypes.h"

#include "enemies/EnemyBee.h"
#include "enemies/EnemyGoblinRange.h"
#include "enemies/EnemyNinja.h"
#include "enemies/EnemyTreant.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterRangedEnemyTypes() {
    // Scene files refer to these strings, so a renamed class must keep its string.
    TypeRegistry::Register<EnemyBee>("EnemyBee");
    TypeRegistry::Register<EnemyGoblinRange>("EnemyGoblinRange");
    TypeRegistry::Register<EnemyNinja>("EnemyNinja");
    TypeRegistry::Register<EnemyTreant>("EnemyTreant");
}

}  // namespace velmora
