/*
 * Ties each melee enemy class to the string that the type registry knows it by.
 */
#include "enemies/MeleeEnemyTypes.h"

#include "enemies/EnemyBat.h"
#include "enemies/EnemySamuraiKatana.h"
#include "enemies/EnemySamuraiSpear.h"
#include "enemies/EnemySpiderling.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterMeleeEnemyTypes() {
    // Class and string are paired by hand: a swapped pair would still compile.
    TypeRegistry::Register<EnemySpiderling>("EnemySpiderling");
    TypeRegistry::Register<EnemySamuraiSpear>("EnemySamuraiSpear");
    TypeRegistry::Register<EnemySamuraiKatana>("EnemySamuraiKatana");
    TypeRegistry::Register<EnemyBat>("EnemyBat");
}

}  // namespace velmora
