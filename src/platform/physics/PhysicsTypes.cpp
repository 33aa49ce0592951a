#include "platform/physics/PhysicsTypes.h"

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// The field registry checks a value's type, not its range. These fields load through a check
// first, so bad data fails the load with the field's name instead of making a shape inside out.
// TODO: move range checks into Fields once another module needs them.
template <class T, class V>
void RequireRange(const char* fieldName, bool (*inRange)(const V&), const char* expected) {
    auto* type = const_cast<BehaviourType*>(TypeRegistry::Of(typeid(T)));
    for (FieldInfo& field : type->fields) {
        if (field.name != fieldName) continue;
        auto load = std::move(field.load);
        field.load = [load = std::move(load), inRange, expected](void* owner, const DataNode& in, LoadContext& ctx,
                                                                 std::string& error) {
            V value{};
            if (!FieldCodec<V>::Load(in, value, ctx, error)) return false;
            if (!inRange(value)) {
                error = std::string("expected ") + expected + ", got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
    }
}

bool NotNegative(const float& v) { return v >= 0.0f; }
bool Positive(const float& v) { return v > 0.0f; }
bool NotNegative3(const Vec3& v) { return v.x >= 0.0f && v.y >= 0.0f && v.z >= 0.0f; }

}  // namespace

void RegisterPhysicsTypes() {
    if (!TypeRegistry::Of(typeid(Collider))) {
        TypeRegistry::Register<Collider>("Collider");
        RequireRange<Collider, Vec3>("size", NotNegative3, "sizes of 0 or more");
        RequireRange<Collider, float>("radius", NotNegative, "a radius of 0 or more");
        RequireRange<Collider, float>("height", NotNegative, "a height of 0 or more");
    }
    if (!TypeRegistry::Of(typeid(PhysicsBody))) {
        TypeRegistry::Register<PhysicsBody>("PhysicsBody");
        RequireRange<PhysicsBody, float>("mass", Positive, "a mass above 0");
        RequireRange<PhysicsBody, float>("linearDamping", NotNegative, "a damping of 0 or more");
        RequireRange<PhysicsBody, float>("angularDamping", NotNegative, "a damping of 0 or more");
    }
}

}  // namespace velmora
