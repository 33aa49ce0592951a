#include "combat_objects/ObjectPoolMultiple.h"

#include <cstddef>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

ObjectPoolMultiple::~ObjectPoolMultiple() {
    // The pool goes with its scene; callers of the next scene must not reach it.
    if (SharedInstance1 == this) SharedInstance1 = nullptr;
    if (SharedInstance2 == this) SharedInstance2 = nullptr;
}

void ObjectPoolMultiple::OnCreate() {
    SharedInstance1 = this;
    SharedInstance2 = this;
}

void ObjectPoolMultiple::OnStart() {
    // Both lists are created before either is filled.
    pooledObjects1 = std::vector<SceneObject*>();
    pooledObjects2 = std::vector<SceneObject*>();

    if (amountToPool1 > 0 && objectToPool1 == nullptr) {
        Log::Error(Object().Path() + ": ObjectPoolMultiple.objectToPool1 is not set; the first list hands out nothing");
    } else {
        pooledObjects1.reserve(static_cast<std::size_t>(amountToPool1 > 0 ? amountToPool1 : 0));
        for (int i = 0; i < amountToPool1; ++i) {
            SceneObject& copy = GetScene().Copy(*objectToPool1);
            copy.SetActive(false);
            pooledObjects1.push_back(&copy);
        }
    }

    if (amountToPool2 > 0 && objectToPool2 == nullptr) {
        Log::Error(Object().Path() + ": ObjectPoolMultiple.objectToPool2 is not set; the second list hands out nothing");
    } else {
        pooledObjects2.reserve(static_cast<std::size_t>(amountToPool2 > 0 ? amountToPool2 : 0));
        for (int i = 0; i < amountToPool2; ++i) {
            SceneObject& copy = GetScene().Copy(*objectToPool2);
            copy.SetActive(false);
            pooledObjects2.push_back(&copy);
        }
    }
}

SceneObject* ObjectPoolMultiple::GetPooledObject1() const {
    // Bounded by the list as well: before the pool starts the list is empty.
    for (int i = 0; i < amountToPool1 && static_cast<std::size_t>(i) < pooledObjects1.size(); ++i) {
        SceneObject* copy = pooledObjects1[static_cast<std::size_t>(i)];
        if (copy != nullptr && !copy->IsDestroyed() && !copy->IsActiveInScene()) return copy;
    }
    return nullptr;
}

SceneObject* ObjectPoolMultiple::GetPooledObject2() const {
    for (int i = 0; i < amountToPool2 && static_cast<std::size_t>(i) < pooledObjects2.size(); ++i) {
        SceneObject* copy = pooledObjects2[static_cast<std::size_t>(i)];
        if (copy != nullptr && !copy->IsDestroyed() && !copy->IsActiveInScene()) return copy;
    }
    return nullptr;
}

}  // namespace velmora
