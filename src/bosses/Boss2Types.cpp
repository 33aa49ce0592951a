/*
 * Instantiates the registration template here, so callers need not include the boss's header.
 */
#include "bosses/Boss2Types.h"

#include "bosses/BossLevel2.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterBoss2Types() { TypeRegistry::Register<BossLevel2>("BossLevel2"); }

}  // namespace velmora
