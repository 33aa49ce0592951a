#include "combat_objects/ObjectPoolExplosion.h"

#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

ObjectPoolExplosion::~ObjectPoolExplosion() {
    // The pool goes with its scene; callers of the next scene must not reach it.
    if (SharedInstance == this) SharedInstance = nullptr;
}

void ObjectPoolExplosion::OnCreate() { SharedInstance = this; }

void ObjectPoolExplosion::OnStart() {
    pooledObjects = std::vector<SceneObject*>();
    if (amountToPool > 0 && objectToPool == nullptr) {
        Log::Error(Object().Path() + ": ObjectPoolExplosion.objectToPool is not set; the pool hands out nothing");
        return;
    }
    pooledObjects.reserve(static_cast<std::size_t>(amountToPool > 0 ? amountToPool : 0));
    for (int i = 0; i < amountToPool; ++i) {
        SceneObject& copy = GetScene().Copy(*objectToPool);
        copy.SetActive(false);
        pooledObjects.push_back(&copy);
    }
}

SceneObject* ObjectPoolExplosion::GetPooledObject() const {
    // Bounded by the list as well: before the pool starts the list is empty.
    for (int i = 0; i < amountToPool && static_cast<std::size_t>(i) < pooledObjects.size(); ++i) {
        SceneObject* copy = pooledObjects[static_cast<std::size_t>(i)];
        // A copy destroyed by mistake is gone from the list (its entry is cleared), never free.
        if (copy != nullptr && !copy->IsDestroyed() && !copy->IsActiveInScene()) return copy;
    }
    return nullptr;
}

}  // namespace velmora
