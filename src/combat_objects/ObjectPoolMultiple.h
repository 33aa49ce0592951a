#pragma once
// A pool of two independent lists in one behaviour: when its scene starts it makes
// `amountToPool1` inactive copies of `objectToPool1`, then `amountToPool2` of `objectToPool2`,
// and hands out the first free copy of either list on request. No list lends from the other.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SceneObject;

class ObjectPoolMultiple : public Behaviour {
public:
    // Both refer to the pool of this kind created last in the scene; nullptr while none is.
    static inline ObjectPoolMultiple* SharedInstance1 = nullptr;
    static inline ObjectPoolMultiple* SharedInstance2 = nullptr;

    // The copies of each list, in the order they were made; filled when the pool starts.
    std::vector<SceneObject*> pooledObjects1;
    std::vector<SceneObject*> pooledObjects2;
    // The templates that are copied (inactive objects of the scene).
    SceneObject* objectToPool1 = nullptr;
    SceneObject* objectToPool2 = nullptr;
    // How many copies of each template are made, and how many entries each request scans.
    int amountToPool1 = 0;
    int amountToPool2 = 0;

    ~ObjectPoolMultiple() override;

    void OnCreate() override;
    void OnStart() override;

    // The lowest-index inactive copy of the first (second) list, or nullptr when all of that
    // list are in use or the pool has not started yet. The copy is left as it is.
    SceneObject* GetPooledObject1() const;
    SceneObject* GetPooledObject2() const;

    static void ResetGlobals() {
        SharedInstance1 = nullptr;
        SharedInstance2 = nullptr;
    }

    static void Describe(Fields<ObjectPoolMultiple>& f) {
        f("pooledObjects1", &ObjectPoolMultiple::pooledObjects1);
        f("pooledObjects2", &ObjectPoolMultiple::pooledObjects2);
        f("objectToPool1", &ObjectPoolMultiple::objectToPool1);
        f("objectToPool2", &ObjectPoolMultiple::objectToPool2);
        f("amountToPool1", &ObjectPoolMultiple::amountToPool1).Require(ZeroOrMore, "a count of 0 or more");
        f("amountToPool2", &ObjectPoolMultiple::amountToPool2).Require(ZeroOrMore, "a count of 0 or more");
    }
};

}  // namespace velmora
