#include "companion/CompanionTypes.h"

#include <string>

#include "companion/VezevadController.h"
#include "companion/VezevadStatus.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// The companion's durations and her stand radius are above 0: a field loads through this check
// first, so a bad value fails the load with the field's name.
// TODO: a range check in Fields itself would serve every module (physics and the spells keep
// the same kind).
template <class T>
void RequireAboveZero(const char* fieldName, const char* unit) {
    auto* type = const_cast<BehaviourType*>(TypeRegistry::Of(typeid(T)));
    for (FieldInfo& field : type->fields) {
        if (field.name != fieldName) continue;
        auto load = std::move(field.load);
        field.load = [load = std::move(load), unit](void* owner, const DataNode& in, LoadContext& ctx,
                                                    std::string& error) {
            float value = 0.0f;
            if (!FieldCodec<float>::Load(in, value, ctx, error)) return false;
            if (!(value > 0.0f)) {
                error = std::string("expected ") + unit + " above 0, got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
    }
}

}  // namespace

void RegisterCompanionTypes() {
    if (!TypeRegistry::Of(typeid(VezevadController))) {
        TypeRegistry::Register<VezevadController>("VezevadController");
        RequireAboveZero<VezevadController>("standRadius", "distance units");
    }
    if (!TypeRegistry::Of(typeid(VezevadStatus))) {
        TypeRegistry::Register<VezevadStatus>("VezevadStatus");
        for (const char* name :
             {"getHitDuration", "protectionDuration", "protectionCooldown", "magicDuration", "magicCooldown"})
            RequireAboveZero<VezevadStatus>(name, "seconds");
    }
}

}  // namespace velmora
