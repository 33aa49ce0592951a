/*
 * Enters MagicSpell and ProtectionSpell in the type registry under strings equal to their class
 * names.
 */
#include "hero/SpellTypes.h"

#include "hero/MagicSpell.h"
#include "hero/ProtectionSpell.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterSpellTypes() {
    TypeRegistry::Register<MagicSpell>("MagicSpell");
    TypeRegistry::Register<ProtectionSpell>("ProtectionSpell");
}

}  // namespace velmora
