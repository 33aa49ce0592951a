/*
 * Converts field values between JSON and C++ for the codecs declared in the header. A load checks
 * type and range before it converts, and on failure returns false with an error text that each
 * enclosing list or record prefixes with its position. References take a second step: loading
 * hands the path and an assign callback to the load context, and required references can be judged
 * only after those callbacks have run. Saving writes the forms that loading reads.
 */
#include "platform/scene/Fields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "platform/scene/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// Hands back its condition and writes the error only on failure, so a codec can test and report in
// one expression.
bool Expect(bool ok, const DataNode& in, const char* what, std::string& error) {
    if (!ok) error = std::string("expected ") + what + ", got " + in.Text();
    return ok;
}

// A number a float holds: finite after narrowing, not only as the file's double.
bool FitsFloat(double v) {
    // For example 1e39 is finite as a double but above the float maximum of about 3.4e38, so it is
    // refused before the cast.
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

constexpr const char* kFloatRange = "a number between -3.4e38 and 3.4e38";

// Needs count adjacent floats at out. They are written one by one, so a failure at the third
// number leaves the first two already replaced.
bool LoadFloats(const DataNode& in, float* out, std::size_t count, const char* what, std::string& error) {
    if (!in.IsArray() || in.Size() != count) return Expect(false, in, what, error);
    for (std::size_t i = 0; i < count; ++i) {
        if (!in[i].IsNumber()) return Expect(false, in, what, error);
        const double v = in[i].AsNumber();
        if (!FitsFloat(v)) {
            error = std::string("expected ") + what + " with each " + kFloatRange + ", got " + in.Text();
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

}  // namespace

FieldRule& FieldRule::CalledWithoutValue() {
    // The wrapper keeps the load built so far, with any check attached earlier, and raises the
    // flag just for this field's load. It is lowered again on failure too, or the fields loaded
    // next would be held to the same rule.
    info.load = [load = std::move(info.load)](void* owner, const DataNode& in, LoadContext& ctx, std::string& error) {
        ctx.bindingsCalledWithoutValue = true;
        const bool ok = load(owner, in, ctx, error);
        ctx.bindingsCalledWithoutValue = false;
        return ok;
    };
    return *this;
}

const char* ArgKindName(OperationArgKind kind) {
    switch (kind) {
        case OperationArgKind::None: return "no argument";
        case OperationArgKind::Bool: return "a bool";
        case OperationArgKind::Int: return "an integer";
        case OperationArgKind::Float: return "a number";
        case OperationArgKind::Text: return "a text";
    }
    return "?";
}

std::string FieldCodec<bool>::Kind() { return "bool"; }
bool FieldCodec<bool>::Load(const DataNode& in, bool& value, LoadContext&, std::string& error) {
    if (!Expect(in.IsBool(), in, "true or false", error)) return false;
    value = in.AsBool();
    return true;
}
void FieldCodec<bool>::Save(const bool& value, DataOut out) { out.SetBool(value); }

std::string FieldCodec<int>::Kind() { return "integer"; }
bool FieldCodec<int>::Load(const DataNode& in, int& value, LoadContext&, std::string& error) {
    if (!Expect(in.IsInteger(), in, "an integer", error)) return false;
    const long long v = in.AsInteger();
    // The range is tested in 64 bits, before narrowing: 3000000000 is a valid integer in the file
    // but does not fit an int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return Expect(false, in, "a 32-bit integer", error);
    value = static_cast<int>(v);
    return true;
}
void FieldCodec<int>::Save(const int& value, DataOut out) { out.SetInteger(value); }

std::string FieldCodec<float>::Kind() { return "number"; }
bool FieldCodec<float>::Load(const DataNode& in, float& value, LoadContext&, std::string& error) {
    if (!Expect(in.IsNumber(), in, "a number", error)) return false;
    // Comes after the type check because AsNumber throws on a value that is not a number.
    if (!Expect(FitsFloat(in.AsNumber()), in, kFloatRange, error)) return false;
    value = static_cast<float>(in.AsNumber());
    return true;
}
void FieldCodec<float>::Save(const float& value, DataOut out) { out.SetNumber(value); }

std::string FieldCodec<double>::Kind() { return "number"; }
bool FieldCodec<double>::Load(const DataNode& in, double& value, LoadContext&, std::string& error) {
    if (!Expect(in.IsNumber() && std::isfinite(in.AsNumber()), in, "a number", error)) return false;
    value = in.AsNumber();
    return true;
}
void FieldCodec<double>::Save(const double& value, DataOut out) { out.SetNumber(value); }

std::string FieldCodec<std::string>::Kind() { return "text"; }
bool FieldCodec<std::string>::Load(const DataNode& in, std::string& value, LoadContext&, std::string& error) {
    if (!Expect(in.IsString(), in, "a text", error)) return false;
    value = in.AsString();
    return true;
}
void FieldCodec<std::string>::Save(const std::string& value, DataOut out) { out.SetString(value); }

std::string FieldCodec<Vec2>::Kind() { return "[x, y]"; }
bool FieldCodec<Vec2>::Load(const DataNode& in, Vec2& value, LoadContext&, std::string& error) {
    // Passing the address of x relies on the vector's components lying next to each other in
    // memory.
    return LoadFloats(in, &value.x, 2, "[x, y]", error);
}
void FieldCodec<Vec2>::Save(const Vec2& value, DataOut out) {
    out.SetEmptyArray();
    out.Append().SetNumber(value.x);
    out.Append().SetNumber(value.y);
}

std::string FieldCodec<Vec3>::Kind() { return "[x, y, z]"; }
bool FieldCodec<Vec3>::Load(const DataNode& in, Vec3& value, LoadContext&, std::string& error) {
    return LoadFloats(in, &value.x, 3, "[x, y, z]", error);
}
void FieldCodec<Vec3>::Save(const Vec3& value, DataOut out) {
    out.SetEmptyArray();
    out.Append().SetNumber(value.x);
    out.Append().SetNumber(value.y);
    out.Append().SetNumber(value.z);
}

std::string FieldCodec<Quat>::Kind() { return "Euler angles [x, y, z] in degrees"; }
bool FieldCodec<Quat>::Load(const DataNode& in, Quat& value, LoadContext&, std::string& error) {
    Vec3 degrees;
    if (!LoadFloats(in, &degrees.x, 3, "Euler angles [x, y, z] in degrees", error)) return false;
    // The file holds angles and the field a quaternion. Several sets of angles describe one
    // rotation, so a saved value need not repeat the numbers loaded.
    value = EulerRotation(degrees);
    return true;
}
void FieldCodec<Quat>::Save(const Quat& value, DataOut out) { FieldCodec<Vec3>::Save(EulerAngles(value), out); }

// True means the value was well formed, not that the object was found. Null leaves the field as
// the codec cleared it, without calling assign. The callback holds the field's address, so the
// field must not move before it runs.
bool LoadObjectReference(const DataNode& in, LoadContext& ctx, std::string& error,
                         std::function<bool(SceneObject*, std::string&)> assign) {
    if (in.IsNull()) return true;
    if (!in.IsString()) {
        error = "expected an object path such as \"Hero/Sword\" or null, got " + in.Text();
        return false;
    }
    ctx.Defer(in.AsString(), std::move(assign));
    return true;
}

bool IsRequiredReferenceMissing(const FieldInfo& field, const void* owner) {
    if (!field.required) return false;
    // The field's own inspection writes null for an empty reference, a list for a list.
    nlohmann::json saved;
    // FieldInfo has erased the field's type, so saving it is the way to look inside: an empty
    // pointer gives null, and a list such as ["Hero", null] counts as missing for its second
    // entry.
    field.save(owner, DataOut(&saved));
    if (saved.is_null()) return true;
    if (!saved.is_array()) return false;
    // A required list must have at least one entry; the loop below would let an empty one through.
    if (saved.empty()) return true;
    for (const nlohmann::json& entry : saved)
        if (entry.is_null()) return true;
    return false;
}

void SaveObjectReference(const SceneObject* object, DataOut out) {
    if (object)
        out.SetString(object->Path());
    else
        out.SetNull();
}

// The header's codec templates see CopyContext only as a declaration, so their calls into it are
// compiled here.
SceneObject* MapObject(const CopyContext& ctx, SceneObject* original) { return ctx.Map(original); }
Behaviour* MapBehaviour(const CopyContext& ctx, Behaviour* original) { return ctx.Map(original); }

// Accepts null, so an empty behaviour reference saves as null, like an empty object reference.
const SceneObject* OwnerOf(const Behaviour* behaviour) { return behaviour ? &behaviour->Object() : nullptr; }

// Returns the first match in the object's list. A path names the object alone, so with two
// behaviours of the wanted type the later one cannot be referred to.
Behaviour* FindBehaviourOn(const SceneObject& object, bool (*matches)(const Behaviour*)) {
    for (const auto& b : object.Behaviours())
        if (matches(b.get())) return b.get();
    return nullptr;
}

// Goes through the keys in the data, not the fields: a field the data leaves out keeps its present
// value, and an unknown key fails the load. It stops at the first failure, with the fields before
// it already written.
bool LoadRecord(const std::vector<FieldInfo>& fields, const DataNode& in, void* record, LoadContext& ctx,
                std::string& error) {
    if (!in.IsObject()) {
        error = "expected an object of fields, got " + in.Text();
        return false;
    }
    for (const std::string& key : in.Keys()) {
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == key) field = &f;
        if (!field) {
            error = "no field '" + key + "' here";
            return false;
        }
        if (!field->load(record, in[key], ctx, error)) {
            // Each level adds its own name in front, so a nested failure reads like "lines:
            // element 2: speed: expected a number, got true".
            error = key + ": " + error;
            return false;
        }
    }
    return true;
}

void SaveRecord(const std::vector<FieldInfo>& fields, const void* record, DataOut out) {
    // Every listed field is written, including those still at their defaults, each under the name
    // that LoadRecord looks up.
    for (const FieldInfo& f : fields) f.save(record, out.Member(f.name));
}

}  // namespace velmora
