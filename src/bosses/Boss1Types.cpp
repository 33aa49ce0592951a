/*
 * Ties the class to a fixed string; renaming the class must leave that string unchanged.
 */
#include "bosses/Boss1Types.h"

#include "bosses/BossLevel1.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterBoss1Types() { TypeRegistry::Register<BossLevel1>("BossLevel1"); }

}  // namespace velmora
