#pragma once
// The field registry. Each behaviour class lists its scene-set fields once, with member
// pointers, in a static Describe function; the same list loads scenes, copies templates and
// shows the inspector:
//
//   static void Describe(Fields<EnemyBat>& f) {
//       f("stunDuration", &EnemyBat::stunDuration);
//       f.Operation("Stun", &EnemyBat::Stun);
//   }

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/DataNode.h"
#include "platform/scene/Placement.h"

namespace velmora {

class Behaviour;
class SceneObject;
class LoadContext;
class CopyContext;

// Codec of one field type: how it loads, saves for inspection, copies and forgets a destroyed
// object. Specialised below and by the engine modules for their own value types.
template <class V, class Enable = void>
struct FieldCodec;

// A field type that a behaviour may list.
struct FieldInfo {
    std::string name;
    std::string kind;  // for messages: "float", "reference to TextLabel", ...
    std::function<bool(void* owner, const DataNode& in, LoadContext& ctx, std::string& error)> load;
    std::function<void(const void* owner, DataOut out)> save;
    std::function<void(const void* source, void* target, const CopyContext& ctx)> copy;
    // Clears references to an object about to be freed; empty for plain values.
    std::function<void(void* owner, const SceneObject& gone)> forget;
    // A reference the scene must set: a load that leaves it empty (or a list of references
    // empty or with an empty entry) fails, naming the field.
    bool required = false;
    // Whether the field holds bare numbers (an integer, a number, a vector, Euler angles, an
    // enumeration written as its integer, or a list of these), whose meaning the loader does
    // not know unless the field says it.
    bool numeric = false;
    // Whether the field says what its values may be: a check (FieldRule::Require) or, written
    // down on purpose, any finite value (FieldRule::AnyNumber). Every numeric field says one.
    bool ruled = false;
    // The fields of the record (or of each record of the list) that this field holds; null
    // for other fields.
    const std::vector<FieldInfo>& (*recordFields)() = nullptr;
};

// The argument a widget passes to an operation it is bound to.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

enum class OperationArgKind { None, Bool, Int, Float, Text };

struct OperationInfo {
    std::string name;
    OperationArgKind arg = OperationArgKind::None;
    std::function<void(void* owner, const OperationArg& arg)> call;
};

const char* ArgKindName(OperationArgKind kind);

namespace detail {
template <class A>
constexpr OperationArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return OperationArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return OperationArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return OperationArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return OperationArgKind::Text;
    else
        static_assert(sizeof(A) == 0, "operations take no argument, or one bool, int, float or text");
}
}  // namespace detail

// Returned by Fields::operator(): attaches a check of the written value to the field just
// listed, so a value out of range fails the load with the field named, as a wrong type does:
//   f("mass", &PhysicsBody::mass).Require(AboveZero, "a mass above 0");
// The check sees the data before the field's own load; a value of the wrong type passes it and
// fails that load with its own message. Every numeric field carries a check, or says AnyNumber
// where any finite value means something:
//   f("center", &Collider::center).AnyNumber();
class FieldRule {
public:
    explicit FieldRule(FieldInfo& info) : info(info) {}
    FieldRule& Require(bool (*accepts)(const DataNode&), const char* expected) {
        info.load = [load = std::move(info.load), accepts, expected](void* owner, const DataNode& in, LoadContext& ctx,
                                                                     std::string& error) {
            if (!accepts(in)) {
                error = std::string("expected ") + expected + ", got " + in.Text();
                return false;
            }
            return load(owner, in, ctx, error);
        };
        info.ruled = true;
        return *this;
    }
    // Any finite value the field's type holds is meaningful (a position offset, a signed
    // angle, a signed axis): no check beyond the type's own, chosen rather than forgotten.
    FieldRule& AnyNumber() {
        info.ruled = true;
        return *this;
    }
    // The scene must set this reference (or every entry of this list of references); checked
    // once every reference of the file has been resolved.
    FieldRule& Required() {
        info.required = true;
        return *this;
    }
    // Operation bindings that the widget calls with no value of its own (a button's click):
    // a binding to an operation that takes an argument must give it, or the load fails.
    FieldRule& CalledWithoutValue();

private:
    FieldInfo& info;
};

// Whether a required reference field of `owner` is empty (see FieldRule::Required).
bool IsRequiredReferenceMissing(const FieldInfo& field, const void* owner);

// Checks for FieldRule::Require.
inline bool AboveZero(const DataNode& in) { return !in.IsNumber() || in.AsNumber() > 0.0; }
inline bool ZeroOrMore(const DataNode& in) { return !in.IsNumber() || in.AsNumber() >= 0.0; }
// Every number of a list (a vector's components) is 0 or more.
inline bool EachZeroOrMore(const DataNode& in) {
    if (!in.IsArray()) return true;
    for (std::size_t i = 0; i < in.Size(); ++i)
        if (in[i].IsNumber() && in[i].AsNumber() < 0.0) return false;
    return true;
}
// A number from 0 to 1 (a probability, a fraction, a volume).
inline bool ZeroToOne(const DataNode& in) { return !in.IsNumber() || (in.AsNumber() >= 0.0 && in.AsNumber() <= 1.0); }
// Every number of a list is from 0 to 1.
inline bool EachZeroToOne(const DataNode& in) {
    if (!in.IsArray()) return true;
    for (std::size_t i = 0; i < in.Size(); ++i)
        if (in[i].IsNumber() && !(in[i].AsNumber() >= 0.0 && in[i].AsNumber() <= 1.0)) return false;
    return true;
}
// A number from Low to High, both included (an index into a fixed set, a bounded count).
template <int Low, int High>
bool Between(const DataNode& in) {
    static_assert(Low <= High, "Between<Low, High> needs Low <= High");
    return !in.IsNumber() || (in.AsNumber() >= Low && in.AsNumber() <= High);
}
// A list of exactly N entries.
template <std::size_t N>
bool ListOf(const DataNode& in) {
    return !in.IsArray() || in.Size() == N;
}
// A list of exactly N numbers above 0 (durations).
template <std::size_t N>
bool ListOfAboveZero(const DataNode& in) {
    if (!in.IsArray()) return true;
    if (in.Size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (in[i].IsNumber() && !(in[i].AsNumber() > 0.0)) return false;
    return true;
}

namespace detail {
template <class V>
struct ListElement {
    using type = void;
};
template <class V>
struct ListElement<std::vector<V>> {
    using type = V;
};
}  // namespace detail

// Whether a field of type V holds bare numbers (see FieldInfo::numeric). Values with a codec
// that checks its own range (a colour's 0..1 channels, a clip's length above 0) are not bare.
template <class V>
constexpr bool HoldsBareNumbers() {
    using Element = typename detail::ListElement<V>::type;
    if constexpr (!std::is_void_v<Element>)
        return HoldsBareNumbers<Element>();
    else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
                       std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Quat>)
        return true;
    else if constexpr (requires { FieldCodec<V>::kBareNumbers; })
        return FieldCodec<V>::kBareNumbers;
    else
        return false;
}

// The fields of the record a field of type V holds (itself or in each entry of its list).
template <class V>
constexpr auto RecordFieldsOf() -> const std::vector<FieldInfo>& (*)();

template <class T>
class Fields {
public:
    Fields(std::vector<FieldInfo>& fields, std::vector<OperationInfo>& operations)
        : fields(fields), operations(operations) {}

    template <class V>
    FieldRule operator()(const char* name, V T::*member) {
        using Codec = FieldCodec<V>;
        FieldInfo info;
        info.name = name;
        info.kind = Codec::Kind();
        info.load = [member](void* owner, const DataNode& in, LoadContext& ctx, std::string& error) {
            return Codec::Load(in, static_cast<T*>(owner)->*member, ctx, error);
        };
        info.save = [member](const void* owner, DataOut out) {
            Codec::Save(static_cast<const T*>(owner)->*member, out);
        };
        info.copy = [member](const void* source, void* target, const CopyContext& ctx) {
            Codec::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, ctx);
        };
        if constexpr (Codec::kHoldsReferences) {
            info.forget = [member](void* owner, const SceneObject& gone) {
                Codec::Forget(static_cast<T*>(owner)->*member, gone);
            };
        }
        info.numeric = HoldsBareNumbers<V>();
        info.recordFields = RecordFieldsOf<V>();
        fields.push_back(std::move(info));
        return FieldRule(fields.back());
    }

    void Operation(const char* name, void (T::*fn)()) {
        operations.push_back({name, OperationArgKind::None,
                              [fn](void* owner, const OperationArg&) { (static_cast<T*>(owner)->*fn)(); }});
    }

    template <class A>
    void Operation(const char* name, void (T::*fn)(A)) {
        using D = std::decay_t<A>;
        operations.push_back({name, detail::ArgKindOf<A>(), [fn](void* owner, const OperationArg& arg) {
                                  if (auto* value = std::get_if<D>(&arg)) (static_cast<T*>(owner)->*fn)(*value);
                              }});
    }

private:
    std::vector<FieldInfo>& fields;
    std::vector<OperationInfo>& operations;
};

// Plain values.
#define VELMORA_PLAIN_CODEC(Type)                                                                   \
    template <>                                                                                     \
    struct FieldCodec<Type> {                                                                       \
        static constexpr bool kHoldsReferences = false;                                             \
        static std::string Kind();                                                                  \
        static bool Load(const DataNode& in, Type& value, LoadContext&, std::string& error);        \
        static void Save(const Type& value, DataOut out);                                           \
        static void Copy(const Type& source, Type& target, const CopyContext&) { target = source; } \
    };
VELMORA_PLAIN_CODEC(bool)
VELMORA_PLAIN_CODEC(int)
VELMORA_PLAIN_CODEC(float)
VELMORA_PLAIN_CODEC(double)
VELMORA_PLAIN_CODEC(std::string)
VELMORA_PLAIN_CODEC(Vec2)
VELMORA_PLAIN_CODEC(Vec3)
VELMORA_PLAIN_CODEC(Quat)
#undef VELMORA_PLAIN_CODEC

// Enumerations load from their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHoldsReferences = false;
    static constexpr bool kBareNumbers = true;  // any integer loads: the field says which mean a value
    static std::string Kind() { return "integer (enumeration)"; }
    static bool Load(const DataNode& in, E& value, LoadContext& ctx, std::string& error) {
        int raw = 0;
        if (!FieldCodec<int>::Load(in, raw, ctx, error)) return false;
        value = static_cast<E>(raw);
        return true;
    }
    static void Save(const E& value, DataOut out) { out.SetInteger(static_cast<long long>(value)); }
    static void Copy(const E& source, E& target, const CopyContext&) { target = source; }
};

// References to scene objects and behaviours, written as object paths ("Hero/Sword").
// Reference resolution, shared by the pointer codecs.
bool LoadObjectReference(const DataNode& in, LoadContext& ctx, std::string& error,
                         std::function<bool(SceneObject*, std::string&)> assign);
void SaveObjectReference(const SceneObject* object, DataOut out);
SceneObject* MapObject(const CopyContext& ctx, SceneObject* original);
Behaviour* MapBehaviour(const CopyContext& ctx, Behaviour* original);
std::string BehaviourTypeName(const std::type_info& type);

template <>
struct FieldCodec<SceneObject*> {
    static constexpr bool kHoldsReferences = true;
    static std::string Kind() { return "reference to a scene object"; }
    static bool Load(const DataNode& in, SceneObject*& value, LoadContext& ctx, std::string& error) {
        value = nullptr;
        return LoadObjectReference(in, ctx, error, [&value](SceneObject* o, std::string&) {
            value = o;
            return true;
        });
    }
    static void Save(SceneObject* const& value, DataOut out) { SaveObjectReference(value, out); }
    static void Copy(SceneObject* const& source, SceneObject*& target, const CopyContext& ctx) {
        target = MapObject(ctx, source);
    }
    static void Forget(SceneObject*& value, const SceneObject& gone) {
        if (value == &gone) value = nullptr;
    }
};

const SceneObject* OwnerOf(const Behaviour* behaviour);
Behaviour* FindBehaviourOn(const SceneObject& object, bool (*matches)(const Behaviour*));

template <class B>
struct FieldCodec<B*, std::enable_if_t<std::is_base_of_v<Behaviour, B>>> {
    static constexpr bool kHoldsReferences = true;
    static std::string Kind() { return "reference to " + BehaviourTypeName(typeid(B)); }
    static bool Load(const DataNode& in, B*& value, LoadContext& ctx, std::string& error) {
        value = nullptr;
        return LoadObjectReference(in, ctx, error, [&value](SceneObject* o, std::string& err) {
            if (!o) return true;
            value = static_cast<B*>(
                FindBehaviourOn(*o, [](const Behaviour* b) { return dynamic_cast<const B*>(b) != nullptr; }));
            if (!value) err = "has no " + BehaviourTypeName(typeid(B));
            return value != nullptr;
        });
    }
    static void Save(B* const& value, DataOut out) { SaveObjectReference(OwnerOf(value), out); }
    static void Copy(B* const& source, B*& target, const CopyContext& ctx) {
        target = static_cast<B*>(MapBehaviour(ctx, source));
    }
    static void Forget(B*& value, const SceneObject& gone) {
        if (value && OwnerOf(value) == &gone) value = nullptr;
    }
};

// Lists of any field type.
template <class V>
struct FieldCodec<std::vector<V>> {
    using Element = FieldCodec<V>;
    static constexpr bool kHoldsReferences = Element::kHoldsReferences;
    static std::string Kind() { return "list of " + Element::Kind(); }
    static bool Load(const DataNode& in, std::vector<V>& value, LoadContext& ctx, std::string& error) {
        if (!in.IsArray()) {
            error = "expected a list, got " + in.Text();
            return false;
        }
        // Sized first: deferred references keep the addresses of the elements.
        value.clear();
        value.resize(in.Size());
        for (std::size_t i = 0; i < in.Size(); ++i) {
            if (!Element::Load(in[i], value[i], ctx, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static void Save(const std::vector<V>& value, DataOut out) {
        out.SetEmptyArray();
        for (const V& v : value) Element::Save(v, out.Append());
    }
    static void Copy(const std::vector<V>& source, std::vector<V>& target, const CopyContext& ctx) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) Element::Copy(source[i], target[i], ctx);
    }
    static void Forget(std::vector<V>& value, const SceneObject& gone) {
        if constexpr (Element::kHoldsReferences)
            for (V& v : value) Element::Forget(v, gone);
    }
};

// Records with a Describe function of their own (a dialogue's names and sentences).
template <class S>
concept DescribedRecord = !std::is_base_of_v<Behaviour, S> && requires(Fields<S> & f) {
    S::Describe(f);
};

template <class S>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> list;
        std::vector<OperationInfo> none;
        Fields<S> f(list, none);
        S::Describe(f);
        return list;
    }();
    return fields;
}

bool LoadRecord(const std::vector<FieldInfo>& fields, const DataNode& in, void* record, LoadContext& ctx,
                std::string& error);
void SaveRecord(const std::vector<FieldInfo>& fields, const void* record, DataOut out);

template <DescribedRecord S>
struct FieldCodec<S> {
    static constexpr bool kHoldsReferences = true;
    static std::string Kind() { return "record"; }
    static bool Load(const DataNode& in, S& value, LoadContext& ctx, std::string& error) {
        return LoadRecord(RecordFields<S>(), in, &value, ctx, error);
    }
    static void Save(const S& value, DataOut out) { SaveRecord(RecordFields<S>(), &value, out); }
    static void Copy(const S& source, S& target, const CopyContext& ctx) {
        for (const FieldInfo& f : RecordFields<S>()) f.copy(&source, &target, ctx);
    }
    static void Forget(S& value, const SceneObject& gone) {
        for (const FieldInfo& f : RecordFields<S>())
            if (f.forget) f.forget(&value, gone);
    }
};

template <class V>
constexpr auto RecordFieldsOf() -> const std::vector<FieldInfo>& (*)() {
    using Element = typename detail::ListElement<V>::type;
    if constexpr (!std::is_void_v<Element>)
        return RecordFieldsOf<Element>();
    else if constexpr (DescribedRecord<V>)
        return &RecordFields<V>;
    else
        return nullptr;
}

}  // namespace velmora
