#pragma once
// Registers the spell buttons' behaviours (MagicSpell, ProtectionSpell) with the type registry.
// Calling it again does nothing.

namespace velmora {

void RegisterSpellTypes();

}  // namespace velmora
