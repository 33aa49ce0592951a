#pragma once
// A pool of arrow strikes (a skeleton archer's shots): when its scene starts it makes `amountToPool` inactive copies of the
// template `objectToPool` at the top of the scene and hands out the first free (inactive) one
// on request. Nobody gives a copy back: the copy's own behaviours deactivate it when done.

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SceneObject;

class ObjectPoolArrow : public Behaviour {
public:
    // The pool of this kind that callers use: the one created last in the scene; nullptr
    // while no such pool is in the scene.
    static inline ObjectPoolArrow* SharedInstance = nullptr;

    // The copies, in the order they were made; filled when the pool starts.
    std::vector<SceneObject*> pooledObjects;
    // The template that is copied (an inactive object of the scene).
    SceneObject* objectToPool = nullptr;
    // How many copies are made, and how many entries a request scans.
    int amountToPool = 0;

    ~ObjectPoolArrow() override;

    void OnCreate() override;
    void OnStart() override;

    // The lowest-index copy that is not active in the scene, or nullptr when every copy is in
    // use or the pool has not started yet. The copy is left as it is: inactive, where it was.
    SceneObject* GetPooledObject() const;

    static void ResetGlobals() { SharedInstance = nullptr; }

    static void Describe(Fields<ObjectPoolArrow>& f) {
        f("pooledObjects", &ObjectPoolArrow::pooledObjects);
        f("objectToPool", &ObjectPoolArrow::objectToPool);
        f("amountToPool", &ObjectPoolArrow::amountToPool).Require(ZeroOrMore, "a count of 0 or more");
    }
};

}  // namespace velmora
