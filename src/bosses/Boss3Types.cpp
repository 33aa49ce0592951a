/*
 * Hides the boss class behind one plain function that callers can use without its definition.
 */
#include "bosses/Boss3Types.h"

#include "bosses/BossLevel3.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterBoss3Types() { TypeRegistry::Register<BossLevel3>("BossLevel3"); }

}  // namespace velmora
