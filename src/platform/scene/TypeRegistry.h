#pragma once
// Behaviour types by name: how to make one, its fields, its public operations and which
// callbacks it has (so the frame visits only behaviours that do something there).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

enum CallbackBits : std::uint32_t {
    kCallsFrame = 1u << 0,
    kCallsPhysicsStep = 1u << 1,
    kCallsLateFrame = 1u << 2,
    kCallsOverlap = 1u << 3,
    kCallsContact = 1u << 4,
    kCallsApplication = 1u << 5,
};

struct BehaviourType {
    std::string name;
    std::type_index id;
    std::unique_ptr<Behaviour> (*create)();
    // From the behaviour to the address its fields are described against.
    void* (*self)(Behaviour*);
    const void* (*constSelf)(const Behaviour*);
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::uint32_t callbacks = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

namespace detail {
template <class T>
concept HasDescribe = requires(Fields<T>& f) {
    T::Describe(f);
};

template <class T>
constexpr std::uint32_t CallbacksOf() {
    // A callback the class does not declare is found in Behaviour itself.
    std::uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) bits |= kCallsFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>) bits |= kCallsPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) bits |= kCallsLateFrame;
    using OverlapFn = void (Behaviour::*)(SceneObject&);
    if constexpr (!std::is_same_v<decltype(&T::OnOverlapBegin), OverlapFn> ||
                  !std::is_same_v<decltype(&T::OnOverlapKeep), OverlapFn> ||
                  !std::is_same_v<decltype(&T::OnOverlapEnd), OverlapFn>)
        bits |= kCallsOverlap;
    if constexpr (!std::is_same_v<decltype(&T::OnContact), OverlapFn>) bits |= kCallsContact;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)()> ||
                  !std::is_same_v<decltype(&T::OnApplicationResume), void (Behaviour::*)()> ||
                  !std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>)
        bits |= kCallsApplication;
    return bits;
}
}  // namespace detail

class TypeRegistry {
public:
    // Registers T under `name`; registering the same type again does nothing.
    template <class T>
    static void Register(const char* name) {
        static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours are registered");
        if (Of(typeid(T))) return;
        auto type = std::make_unique<BehaviourType>(
            BehaviourType{name,
                          std::type_index(typeid(T)),
                          []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); },
                          [](Behaviour* b) -> void* { return static_cast<T*>(b); },
                          [](const Behaviour* b) -> const void* { return static_cast<const T*>(b); },
                          {},
                          {},
                          detail::CallbacksOf<T>()});
        if constexpr (detail::HasDescribe<T>) {
            Fields<T> f(type->fields, type->operations);
            T::Describe(f);
        }
        Add(std::move(type));
    }

    static const BehaviourType* Find(std::string_view name);
    static const BehaviourType* Of(const std::type_info& type);
    static std::vector<const BehaviourType*> All();
    // The types that `registerAll` registers, each made afresh in a registry of its own, while
    // the process's registry stays as it was: a check of the game's own types, unmixed with
    // the ones a test registered beside them.
    static std::vector<std::unique_ptr<BehaviourType>> RegisteredBy(void (*registerAll)());

private:
    static void Add(std::unique_ptr<BehaviourType> type);
};

}  // namespace velmora
