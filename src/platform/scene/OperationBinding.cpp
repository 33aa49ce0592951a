/*
 * Turns a widget's event into a call on a scene object, and checks while loading that the call can
 * work. Load reads the name and argument at once, but leaves the check of operation and argument
 * type to a callback that runs when the object is known. Invoke looks the receiver up anew each
 * time and checks the type again, since a widget's value is known only then. Both go through
 * Receiver and ArgFits, so loading and calling follow the same rules.
 */
#include "platform/scene/OperationBinding.h"

#include "platform/log/Log.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// An int also fits a Float operation, so a binding may say 2 for 2.0, but a float does not fit
// Int. None accepts any argument, so a widget that passes a value can still drive an operation
// that takes nothing.
bool ArgFits(OperationArgKind kind, const OperationArg& arg) {
    switch (kind) {
        case OperationArgKind::None: return true;
        case OperationArgKind::Bool: return std::holds_alternative<bool>(arg);
        case OperationArgKind::Int: return std::holds_alternative<int>(arg);
        case OperationArgKind::Float: return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case OperationArgKind::Text: return std::holds_alternative<std::string>(arg);
    }
    return false;
}

// Meant to follow ArgFits: int 3 becomes 3.0f for a Float operation, and everything else passes
// unchanged.
OperationArg Convert(OperationArgKind kind, const OperationArg& arg) {
    if (kind == OperationArgKind::Float)
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return arg;
}

// The first behaviour of `object` with an operation called `call`, or nullptr.
Behaviour* Receiver(const SceneObject& object, const std::string& call, const OperationInfo** info) {
    // The order of behaviours decides: if two offer the same name, the later one is not reached.
    // info is written only on a match.
    for (const auto& b : object.Behaviours()) {
        if (const OperationInfo* op = b->Type().FindOperation(call)) {
            *info = op;
            return b.get();
        }
    }
    return nullptr;
}

}  // namespace

// Without an argument of its own the binding passes monostate, which fits only operations that
// take None.
void OperationBinding::Invoke() const { Invoke(arg); }

void OperationBinding::Invoke(const OperationArg& value) const {
    if (!object || object->IsDestroyed()) return;
    // A binding's own argument wins over the widget's value, as with a fixed scene index.
    const OperationArg& given = std::holds_alternative<std::monostate>(arg) ? value : arg;
    // Handled before the lookup, so a behaviour's own operation of this name is not reached
    // through a binding.
    if (call == "SetActive") {
        if (auto* b = std::get_if<bool>(&given)) object->SetActive(*b);
        return;
    }
    const OperationInfo* info = nullptr;
    Behaviour* receiver = Receiver(*object, call, &info);
    if (!receiver) return;
    // Loading could check only the binding's own argument; a widget's value, such as 0.5 sent to
    // an Int operation, is caught here and the call dropped.
    if (!ArgFits(info->arg, given)) {
        Log::Warning("operation '" + call + "' on '" + object->Path() + "' takes " + ArgKindName(info->arg));
        return;
    }
    info->call(receiver->Type().self(receiver), Convert(info->arg, given));
}

bool FieldCodec<OperationBinding>::Load(const DataNode& in, OperationBinding& value, LoadContext& ctx,
                                        std::string& error) {
    if (!in.IsObject() || !in.Has("object") || !in.Has("call") || !in["call"].IsString()) {
        error = "expected {\"object\": path, \"call\": name, \"arg\": optional}, got " + in.Text();
        return false;
    }
    for (const std::string& key : in.Keys())
        if (key != "object" && key != "call" && key != "arg") {
            error = "unknown key '" + key + "' in an operation binding";
            return false;
        }
    value.call = in["call"].AsString();
    // An override may load over an earlier binding, whose argument must not survive when the new
    // one gives none.
    value.arg = std::monostate{};
    if (in.Has("arg")) {
        // Integers are tested before other numbers and kept as int, which fits both Int and Float
        // operations; a float would fit only Float.
        const DataNode a = in["arg"];
        if (a.IsBool())
            value.arg = a.AsBool();
        else if (a.IsInteger())
            value.arg = static_cast<int>(a.AsInteger());
        else if (a.IsNumber())
            value.arg = static_cast<float>(a.AsNumber());
        else if (a.IsString())
            value.arg = a.AsString();
        else {
            error = "an operation's argument is a bool, a number or a text, got " + a.Text();
            return false;
        }
    }
    // Copied now, because the flag in ctx may have changed by the time the callback runs.
    const bool noValueGiven = ctx.bindingsCalledWithoutValue;
    // The callback holds a reference to value, so the binding must stay at its address until then.
    return LoadObjectReference(in["object"], ctx, error, [&value, noValueGiven](SceneObject* o, std::string& err) {
        value.object = o;
        if (!o) return true;
        const bool hasArg = !std::holds_alternative<std::monostate>(value.arg);
        // Called with nothing, the operation would be skipped at every click.
        const auto argMissing = [&](OperationArgKind kind) {
            err = "operation '" + value.call + "' takes " + ArgKindName(kind) +
                  " and the widget passes none; give it as \"arg\"";
            return false;
        };
        if (value.call == "SetActive") {
            if (noValueGiven && !hasArg) return argMissing(OperationArgKind::Bool);
            return true;
        }
        const OperationInfo* info = nullptr;
        if (!Receiver(*o, value.call, &info)) {
            err = "has no behaviour with an operation '" + value.call + "'";
            return false;
        }
        if (hasArg && !ArgFits(info->arg, value.arg)) {
            err = "operation '" + value.call + "' takes " + ArgKindName(info->arg);
            return false;
        }
        if (noValueGiven && !hasArg && info->arg != OperationArgKind::None) return argMissing(info->arg);
        return true;
    });
}

void FieldCodec<OperationBinding>::Save(const OperationBinding& value, DataOut out) {
    SaveObjectReference(value.object, out.Member("object"));
    out.Member("call").SetString(value.call);
    // With no argument no "arg" key is written, so loading the result gives monostate again and
    // the widget's value is used.
    if (auto* b = std::get_if<bool>(&value.arg))
        out.Member("arg").SetBool(*b);
    else if (auto* i = std::get_if<int>(&value.arg))
        out.Member("arg").SetInteger(*i);
    else if (auto* f = std::get_if<float>(&value.arg))
        out.Member("arg").SetNumber(*f);
    else if (auto* s = std::get_if<std::string>(&value.arg))
        out.Member("arg").SetString(*s);
}

void FieldCodec<OperationBinding>::Copy(const OperationBinding& source, OperationBinding& target,
                                        const CopyContext& ctx) {
    target.object = ctx.Map(source.object);
    target.call = source.call;
    target.arg = source.arg;
}

}  // namespace velmora
