#pragma once
// A pool of one kind of attack object: when its scene starts it makes `amountToPool` inactive
// copies of the template `objectToPool` at the top of the scene and hands out the first free
// (inactive) one on request. Nobody gives a copy back: the copy's own behaviours deactivate it
// when done.
//
// Each kind is a class of its own, with a SharedInstance of its own, so that a caller reaches
// the pool of the kind it wants whatever other pools share the scene:
//   class ObjectPoolArrow final : public ObjectPoolOf<ObjectPoolArrow> {};

#include <vector>

#include "combat_objects/PoolCopies.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SceneObject;

template <class Self>
class ObjectPoolOf : public Behaviour {
public:
    // The pool of this kind that callers use: the one created last in the scene; nullptr
    // while no such pool is in the scene.
    static inline Self* SharedInstance = nullptr;

    // The copies, in the order they were made; filled when the pool starts.
    std::vector<SceneObject*> pooledObjects;
    // The template that is copied (an inactive object of the scene).
    SceneObject* objectToPool = nullptr;
    // How many copies are made, and how many entries a request scans.
    int amountToPool = 0;

    ~ObjectPoolOf() override {
        // The pool goes with its scene; callers of the next scene must not reach it.
        if (SharedInstance == this) SharedInstance = nullptr;
    }

    void OnCreate() override { SharedInstance = static_cast<Self*>(this); }
    void OnStart() override {
        MakePoolCopies(*this, objectToPool, amountToPool, pooledObjects, "objectToPool", "the pool");
    }

    // The lowest-index copy that is not active in the scene, or nullptr when every copy is in
    // use or the pool has not started yet. The copy is left as it is: inactive, where it was.
    SceneObject* GetPooledObject() const { return FirstFreeCopy(pooledObjects, amountToPool); }

    static void ResetGlobals() { SharedInstance = nullptr; }

    // Described against the kind's own class, which is what the type registry makes and loads.
    static void Describe(Fields<Self>& f) {
        f("pooledObjects", Own(&ObjectPoolOf::pooledObjects));
        f("objectToPool", Own(&ObjectPoolOf::objectToPool));
        f("amountToPool", Own(&ObjectPoolOf::amountToPool)).Require(ZeroOrMore, "a count of 0 or more");
    }

private:
    template <class V>
    static constexpr V Self::*Own(V ObjectPoolOf::*member) {
        return member;
    }
};

}  // namespace velmora
