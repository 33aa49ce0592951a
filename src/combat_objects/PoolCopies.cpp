#include "combat_objects/PoolCopies.h"

#include <cstddef>
#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void MakePoolCopies(const Behaviour& pool, SceneObject* objectToPool, int amount, std::vector<SceneObject*>& copies,
                    const char* templateField, const char* what) {
    copies = std::vector<SceneObject*>();
    if (amount > 0 && objectToPool == nullptr) {
        Log::Error(pool.Object().Path() + ": " + BehaviourTypeName(typeid(pool)) + "." + templateField +
                   " is not set; " + what + " hands out nothing");
        return;
    }
    copies.reserve(static_cast<std::size_t>(amount > 0 ? amount : 0));
    for (int i = 0; i < amount; ++i) {
        SceneObject& copy = pool.GetScene().Copy(*objectToPool);
        copy.SetActive(false);
        copies.push_back(&copy);
    }
}

SceneObject* FirstFreeCopy(const std::vector<SceneObject*>& copies, int amount) {
    // Bounded by the list as well: before the pool starts the list is empty.
    for (int i = 0; i < amount && static_cast<std::size_t>(i) < copies.size(); ++i) {
        SceneObject* copy = copies[static_cast<std::size_t>(i)];
        // A copy destroyed by mistake is gone from the list (its entry is cleared), never free.
        if (copy != nullptr && !copy->IsDestroyed() && !copy->IsActiveInScene()) return copy;
    }
    return nullptr;
}

}  // namespace velmora
