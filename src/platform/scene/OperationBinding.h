#pragma once
// A widget's binding to a public operation: {"object": "Hero", "call": "RollForward"} or with
// an argument, {"object": "Menu", "call": "MoveScene", "arg": 0}. Besides the operations that
// behaviours register, every object answers "SetActive" with a bool.

#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

struct OperationBinding {
    SceneObject* object = nullptr;
    std::string call;
    OperationArg arg;

    // Calls the operation on the first behaviour of `object` that has it. Does nothing when the
    // object is gone.
    void Invoke() const;
    // The same with the widget's own value (a toggle passes its new state).
    void Invoke(const OperationArg& value) const;
};

template <>
struct FieldCodec<OperationBinding> {
    static constexpr bool kHoldsReferences = true;
    static std::string Kind() { return "operation binding {\"object\", \"call\", \"arg\"}"; }
    static bool Load(const DataNode& in, OperationBinding& value, LoadContext& ctx, std::string& error);
    static void Save(const OperationBinding& value, DataOut out);
    static void Copy(const OperationBinding& source, OperationBinding& target, const CopyContext& ctx);
    static void Forget(OperationBinding& value, const SceneObject& gone) {
        if (value.object == &gone) value.object = nullptr;
    }
};

}  // namespace velmora
