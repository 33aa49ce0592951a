/*
 * Keeps the known behaviour types and finds them by name, for files, or by C++ type, for live
 * behaviours. Register in the header builds a description and passes it to Add; all access goes
 * through TheRegistry, which RegisteredBy can point at a temporary registry for a while.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace velmora {
namespace {

// `types` owns the descriptions in order of registration. The maps hold plain pointers, which stay
// valid as the vector grows because each description has its own allocation.
struct Registry {
    std::vector<std::unique_ptr<BehaviourType>> types;
    std::unordered_map<std::string, const BehaviourType*> byName;
    std::unordered_map<std::type_index, const BehaviourType*> byType;
};

// A scratch registry that RegisteredBy fills instead of the process's; null otherwise.
Registry* scratchRegistry = nullptr;

Registry& TheRegistry() {
    static Registry registry;
    return scratchRegistry ? *scratchRegistry : registry;
}

}  // namespace

const FieldInfo* BehaviourType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* BehaviourType::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

void TypeRegistry::Add(std::unique_ptr<BehaviourType> type) {
    Registry& r = TheRegistry();
    // The maps are filled before the move, which would leave `type` null. emplace keeps an
    // existing entry, so the first type under a name keeps that name.
    r.byName.emplace(type->name, type.get());
    r.byType.emplace(type->id, type.get());
    r.types.push_back(std::move(type));
}

const BehaviourType* TypeRegistry::Find(std::string_view name) {
    const Registry& r = TheRegistry();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const BehaviourType* TypeRegistry::Of(const std::type_info& type) {
    const Registry& r = TheRegistry();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const BehaviourType*> TypeRegistry::All() {
    std::vector<const BehaviourType*> list;
    for (const auto& t : TheRegistry().types) list.push_back(t.get());
    return list;
}

std::vector<std::unique_ptr<BehaviourType>> TypeRegistry::RegisteredBy(void (*registerAll)()) {
    // Register's check for known types looks in this empty registry, so types the process already
    // has are made again. Only the owning list is handed out; the maps end with `scratch`.
    Registry scratch;
    Registry* const previous = scratchRegistry;
    scratchRegistry = &scratch;
    registerAll();
    scratchRegistry = previous;
    return std::move(scratch.types);
}

std::string BehaviourTypeName(const std::type_info& type) {
    if (const BehaviourType* t = TypeRegistry::Of(type)) return t->name;
    return "behaviour";
}

}  // namespace velmora
