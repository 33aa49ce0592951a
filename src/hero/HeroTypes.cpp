#include "hero/HeroTypes.h"

#include <cstddef>
#include <string>

#include "hero/AnimationDurationChecker.h"
#include "hero/PlayerAttackSpawner.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// The field registry checks a value's type, not its range or a list's length. These fields load
// through a check of the raw value first, so bad data fails the load with the field's name
// instead of a hero who never moves or a combo step that reads past its list. A value of the
// wrong type passes the check and fails the field's own load, with its own message.
// TODO: a range check in Fields itself would serve every module (physics, the spells and the
// companion keep the same kind).
template <class T>
void Require(const char* fieldName, bool (*accepts)(const DataNode&), std::string expected) {
    auto* type = const_cast<BehaviourType*>(TypeRegistry::Of(typeid(T)));
    for (FieldInfo& field : type->fields) {
        if (field.name != fieldName) continue;
        auto load = std::move(field.load);
        field.load = [load = std::move(load), accepts, expected](void* owner, const DataNode& in, LoadContext& ctx,
                                                                 std::string& error) {
            if (!accepts(in)) {
                error = "expected " + expected + ", got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
        return;
    }
}

bool AboveZero(const DataNode& in) { return !in.IsNumber() || in.AsNumber() > 0.0; }
bool NotNegative(const DataNode& in) { return !in.IsNumber() || in.AsNumber() >= 0.0; }

template <std::size_t N>
bool ListOf(const DataNode& in) {
    return !in.IsArray() || in.Size() == N;
}

template <std::size_t N>
bool DurationsOf(const DataNode& in) {
    if (!in.IsArray()) return true;
    if (in.Size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (in[i].IsNumber() && !(in[i].AsNumber() > 0.0)) return false;
    return true;
}

void RegisterController() {
    using T = PlayerController;
    TypeRegistry::Register<T>("PlayerController");
    Require<T>("movementSpeed", AboveZero, "a speed factor above 0");
    Require<T>("rollingDistance", AboveZero, "a roll speed factor above 0");
    Require<T>("attackCombo", NotNegative, "a step index of 0 or more");
    Require<T>("slashes", ListOf<3>, "a list of the 3 attack volumes");
    Require<T>("punch", ListOf<2>, "a list of 2 punch clips");
    Require<T>("onehandsword", ListOf<3>, "a list of 3 one-hand clips, one per step");
    Require<T>("twohandsword", ListOf<7>, "a list of 7 two-hand clips, one per step");
    Require<T>("animList1", ListOf<3>, "a list of 3 trigger names");
    Require<T>("animList2", ListOf<3>, "a list of 3 trigger names");
    Require<T>("animList3", ListOf<7>, "a list of 7 trigger names");
    Require<T>("attackList1", DurationsOf<3>, "a list of 3 step durations above 0 (seconds)");
    Require<T>("attackList2", DurationsOf<3>, "a list of 3 step durations above 0 (seconds)");
    Require<T>("attackList3", DurationsOf<7>, "a list of 7 step durations above 0 (seconds)");
}

void RegisterStatus() {
    using T = PlayerStatus;
    TypeRegistry::Register<T>("PlayerStatus");
    for (const char* name : {"getHitDuration", "protectionDuration", "protectionCooldown"})
        Require<T>(name, AboveZero, "seconds above 0");
}

}  // namespace

void RegisterHeroTypes() {
    if (!TypeRegistry::Of(typeid(PlayerController))) RegisterController();
    if (!TypeRegistry::Of(typeid(PlayerStatus))) RegisterStatus();
    if (!TypeRegistry::Of(typeid(PlayerAttackSpawner))) {
        TypeRegistry::Register<PlayerAttackSpawner>("PlayerAttackSpawner");
        Require<PlayerAttackSpawner>("time", AboveZero, "a lifetime above 0 (seconds)");
    }
    TypeRegistry::Register<AnimationDurationChecker>("AnimationDurationChecker");
}

}  // namespace velmora
