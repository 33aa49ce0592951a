/*
 * Binds the pools and attack behaviours to their scene names, and separately nulls the static
 * pointers through which callers reach the pools. A pool's OnCreate sets its pointer, so a later
 * pool of the same kind replaces an earlier one.
 */
#include "combat_objects/PoolTypes.h"

#include "combat_objects/Arrow.h"
#include "combat_objects/EnemyFireball.h"
#include "combat_objects/EnemyProjectile.h"
#include "combat_objects/ObjectPool.h"
#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "combat_objects/ObjectPoolFireball.h"
#include "combat_objects/ObjectPoolMultiple.h"
#include "combat_objects/ObjectPoolPoison.h"
#include "combat_objects/ObjectPoolShuriken.h"
#include "combat_objects/ObjectPoolVine.h"
#include "combat_objects/RootAttack.h"
#include "combat_objects/TargetSummonOverTime.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterPoolTypes() {
    TypeRegistry::Register<ObjectPoolArrow>("ObjectPoolArrow");
    TypeRegistry::Register<ObjectPoolExplosion>("ObjectPoolExplosion");
    TypeRegistry::Register<ObjectPoolFireball>("ObjectPoolFireball");
    TypeRegistry::Register<ObjectPoolPoison>("ObjectPoolPoison");
    TypeRegistry::Register<ObjectPoolShuriken>("ObjectPoolShuriken");
    TypeRegistry::Register<ObjectPoolVine>("ObjectPoolVine");
    TypeRegistry::Register<ObjectPool>("ObjectPool");
    TypeRegistry::Register<ObjectPoolMultiple>("ObjectPoolMultiple");
    TypeRegistry::Register<Arrow>("Arrow");
    TypeRegistry::Register<RootAttack>("RootAttack");
    TypeRegistry::Register<TargetSummonOverTime>("TargetSummonOverTime");
    TypeRegistry::Register<EnemyProjectile>("EnemyProjectile");
    TypeRegistry::Register<EnemyFireball>("EnemyFireball");
}

// Nulls pointers only: no pool or copy is destroyed, and a pool still alive stays unreachable
// through SharedInstance until an OnCreate sets it again.
void ResetPoolGlobals() {
    // ObjectPoolOf has a separate static for each Self, so one call clears one kind; a new kind
    // needs its own line here.
    ObjectPoolArrow::ResetGlobals();
    ObjectPoolExplosion::ResetGlobals();
    ObjectPoolFireball::ResetGlobals();
    ObjectPoolPoison::ResetGlobals();
    ObjectPoolShuriken::ResetGlobals();
    ObjectPoolVine::ResetGlobals();
    ObjectPool::ResetGlobals();
    // Clears both SharedInstance1 and SharedInstance2, which OnCreate points at the same pool.
    ObjectPoolMultiple::ResetGlobals();
}

}  // namespace velmora
