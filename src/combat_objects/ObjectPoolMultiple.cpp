#include "combat_objects/ObjectPoolMultiple.h"

#include "combat_objects/PoolCopies.h"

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
    MakePoolCopies(*this, objectToPool1, amountToPool1, pooledObjects1, "objectToPool1", "the first list");
    MakePoolCopies(*this, objectToPool2, amountToPool2, pooledObjects2, "objectToPool2", "the second list");
}

SceneObject* ObjectPoolMultiple::GetPooledObject1() const { return FirstFreeCopy(pooledObjects1, amountToPool1); }

SceneObject* ObjectPoolMultiple::GetPooledObject2() const { return FirstFreeCopy(pooledObjects2, amountToPool2); }

}  // namespace velmora
