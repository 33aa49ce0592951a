#include "hero/SpellTypes.h"

#include <string>

#include "hero/MagicSpell.h"
#include "hero/ProtectionSpell.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// Durations are seconds above 0: a field loads through this check first, so a bad value fails
// the load with the field's name instead of a spell that never ends or never cools down.
// TODO: a range check in Fields itself would serve every module (physics keeps the same kind).
template <class T>
void RequireSecondsAboveZero(const char* fieldName) {
    auto* type = const_cast<BehaviourType*>(TypeRegistry::Of(typeid(T)));
    for (FieldInfo& field : type->fields) {
        if (field.name != fieldName) continue;
        auto load = std::move(field.load);
        field.load = [load = std::move(load)](void* owner, const DataNode& in, LoadContext& ctx, std::string& error) {
            float value = 0.0f;
            if (!FieldCodec<float>::Load(in, value, ctx, error)) return false;
            if (!(value > 0.0f)) {
                error = "expected seconds above 0, got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
    }
}

}  // namespace

void RegisterSpellTypes() {
    if (!TypeRegistry::Of(typeid(MagicSpell))) {
        TypeRegistry::Register<MagicSpell>("MagicSpell");
        for (const char* name : {"magicDuration", "magicCooldownTime", "magicCooldown"})
            RequireSecondsAboveZero<MagicSpell>(name);
    }
    if (!TypeRegistry::Of(typeid(ProtectionSpell))) {
        TypeRegistry::Register<ProtectionSpell>("ProtectionSpell");
        for (const char* name : {"protectionDuration", "protectionCooldownTime", "protectionCooldown"})
            RequireSecondsAboveZero<ProtectionSpell>(name);
    }
}

}  // namespace velmora
