#include "combat_objects/CombatObjectTypes.h"

#include <string>

#include "combat_objects/DestroyOverTime.h"
#include "combat_objects/DoorOpen.h"
#include "combat_objects/FloorTrap.h"
#include "combat_objects/ObjectFallingDown.h"
#include "combat_objects/SetActiveOffStart.h"
#include "combat_objects/SetActiveOnStay.h"
#include "combat_objects/SetActiveOnTrigger.h"
#include "combat_objects/SetInactiveOverTime.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// The registry checks a value's type, not its range: these durations load through a check
// first, so a negative time fails the load with the field's name instead of firing at once.
template <class T>
void RequireNotNegative(const char* fieldName) {
    auto* type = const_cast<BehaviourType*>(TypeRegistry::Of(typeid(T)));
    for (FieldInfo& field : type->fields) {
        if (field.name != fieldName) continue;
        auto load = std::move(field.load);
        field.load = [load = std::move(load)](void* owner, const DataNode& in, LoadContext& ctx, std::string& error) {
            float value = 0.0f;
            if (!FieldCodec<float>::Load(in, value, ctx, error)) return false;
            if (value < 0.0f) {
                error = "expected seconds of 0 or more, got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
    }
}

template <class T>
void Register(const char* name, const char* durationField = nullptr) {
    if (TypeRegistry::Of(typeid(T))) return;
    TypeRegistry::Register<T>(name);
    if (durationField) RequireNotNegative<T>(durationField);
}

}  // namespace

void RegisterCombatObjectTypes() {
    Register<FloorTrap>("FloorTrap", "cooldown");
    Register<ObjectFallingDown>("ObjectFallingDown");
    Register<DoorOpen>("DoorOpen");
    Register<DestroyOverTime>("DestroyOverTime", "time");
    Register<SetInactiveOverTime>("SetInactiveOverTime", "time");
    Register<SetActiveOffStart>("SetActiveOffStart", "duration");
    Register<SetActiveOnStay>("SetActiveOnStay");
    Register<SetActiveOnTrigger>("SetActiveOnTrigger");
}

}  // namespace velmora
