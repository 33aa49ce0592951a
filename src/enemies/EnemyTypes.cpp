/*
 * Binds eighteen behaviour classes to string names in the type registry, with one call per class
 * and each string spelled exactly like its class. The class headers are included because every
 * call takes its class as a template argument. A further enemy behaviour needs both its include
 * and its own line here.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/BasicEliteEnemy.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyBat.h"
#include "enemies/EnemyBee.h"
#include "enemies/EnemyGeisha.h"
#include "enemies/EnemyGoblinRange.h"
#include "enemies/EnemyNinja.h"
#include "enemies/EnemySamuraiKatana.h"
#include "enemies/EnemySamuraiSpear.h"
#include "enemies/EnemySoul.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/EnemyTreant.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/EnemyWolf.h"
#include "enemies/PlayerDetector.h"
#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "enemies/SkeletonSpawn.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterEnemyTypes() {
    // The string is the key that scene files use, not the C++ identifier: renaming a class alone
    // keeps existing scenes matching, while changing a string cuts off scenes that still hold the
    // old one.
    TypeRegistry::Register<BasicEnemy>("BasicEnemy");
    TypeRegistry::Register<PlayerDetector>("PlayerDetector");
    TypeRegistry::Register<EnemyWeapon>("EnemyWeapon");
    TypeRegistry::Register<BasicEliteEnemy>("BasicEliteEnemy");
    TypeRegistry::Register<EnemyWolf>("EnemyWolf");
    TypeRegistry::Register<EnemyGeisha>("EnemyGeisha");
    TypeRegistry::Register<EnemySoul>("EnemySoul");
    TypeRegistry::Register<EnemySpiderling>("EnemySpiderling");
    TypeRegistry::Register<EnemySamuraiSpear>("EnemySamuraiSpear");
    TypeRegistry::Register<EnemySamuraiKatana>("EnemySamuraiKatana");
    TypeRegistry::Register<EnemyBat>("EnemyBat");
    TypeRegistry::Register<EnemyBee>("EnemyBee");
    TypeRegistry::Register<EnemyGoblinRange>("EnemyGoblinRange");
    TypeRegistry::Register<EnemyNinja>("EnemyNinja");
    TypeRegistry::Register<EnemyTreant>("EnemyTreant");
    TypeRegistry::Register<SkeletonSoldier>("SkeletonSoldier");
    TypeRegistry::Register<SkeletonArcher>("SkeletonArcher");
    TypeRegistry::Register<SkeletonSpawn>("SkeletonSpawn");
}

}  // namespace velmora
