#pragma once
// A loaded scene: its objects in scene order, the behaviours' callback lists, its timed
// routines and the worlds beside it. The engine drives it one frame phase at a time.

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneSystem.h"

namespace velmora {

// Maps the objects and behaviours of a copied hierarchy to their copies.
class CopyContext {
public:
    SceneObject* Map(SceneObject* original) const;
    Behaviour* Map(Behaviour* original) const;
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Behaviour*, Behaviour*> behaviours;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Index in the scene list, or -1 for a scene loaded by name or path.
    int index = -1;

    // A new, active object at the top of the scene (or under `parent`).
    SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
    // Copies `original` with its children, behaviours and field values to the top of the
    // scene at the original's world placement; references inside the copy point into it.
    SceneObject& Copy(const SceneObject& original);
    SceneObject& Copy(const SceneObject& original, const Vec3& position, const Quat& rotation);
    // Takes effect at the end of the frame.
    void Destroy(SceneObject& object);

    // "Hero/Sword"; nullptr when there is none.
    SceneObject* Find(const std::string& path) const;
    const std::vector<SceneObject*>& Roots() const { return roots; }
    // Every behaviour of every object, in scene order.
    const std::vector<Behaviour*>& AllBehaviours() const { return all; }

    // The first behaviour of type T on an object that is active in the scene.
    template <class T>
    T* FindObjectOfType() const {
        for (Behaviour* b : all)
            if (auto* t = dynamic_cast<T*>(b); t && !b->destroyed && b->Object().IsActiveInScene()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Behaviour* b : all)
            if (auto* t = dynamic_cast<T*>(b); t && !b->destroyed && b->Object().IsActiveInScene()) found.push_back(t);
        return found;
    }

    RoutineScheduler& Routines() { return routines; }

    template <class S>
    S& System() {
        auto it = systemsByType.find(std::type_index(typeid(S)));
        if (it != systemsByType.end()) return *static_cast<S*>(it->second);
        auto system = std::make_unique<S>(*this);
        S& ref = *system;
        systemsByType.emplace(std::type_index(typeid(S)), system.get());
        systems.push_back(std::move(system));
        std::stable_sort(systems.begin(), systems.end(),
                         [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systemsByType.find(std::type_index(typeid(S)));
        return it == systemsByType.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Frame phases, in the order the engine calls them.
    void RunStartups();
    void RunPhysicsStep(float seconds);
    void RunFrameCallbacks();
    void RunRoutines();
    void RunAfterRoutines(float seconds);
    void RunLateFrameCallbacks();
    void EndFrame();
    void ApplicationPaused(bool paused);
    void ApplicationQuit();

    // While held, new objects and behaviours wait to join: the loader and Copy fill in every
    // field first, then Join gives each its on-creation call in scene order.
    void HoldJoining() { ++joinHold; }
    void Join(SceneObject& root);
    void JoinAll();
    void ReleaseJoining() { --joinHold; }
    bool IsJoiningHeld() const { return joinHold > 0; }

private:
    friend class SceneObject;
    friend class Behaviour;

    void Register(Behaviour& behaviour);
    void BecameActive(SceneObject& object);
    void BecameInactive(SceneObject& object);
    void BehaviourLive(Behaviour& behaviour, bool live);
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CopyContext& ctx);
    void FreeDestroyed();

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> objects;  // owns every object, creation order
    std::vector<SceneObject*> roots;
    std::vector<Behaviour*> all;
    std::vector<Behaviour*> frameList, stepList, lateList, applicationList;
    std::vector<Behaviour*> pendingStart;
    std::vector<SceneObject*> pendingDestroy;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    std::unordered_map<std::type_index, SceneSystem*> systemsByType;
    RoutineScheduler routines;
    int joinHold = 0;
    bool anyDestroyed = false;
};

}  // namespace velmora
