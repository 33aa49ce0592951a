#pragma once
// A behaviour: one of the classes attached to a scene object, with an enabled flag and the
// callbacks the engine calls, by when they run. Engine components (colliders, widgets, sound
// sources) are behaviours too, so one list serves loading, copying and inspection.

#include <cstdint>
#include <vector>

#include "platform/scene/Routine.h"

namespace velmora {

class SceneObject;
class Scene;
struct BehaviourType;

class Behaviour {
public:
    // Room for a few live routines is made here, at load or copy, so that starting them in a
    // frame allocates nothing.
    Behaviour() { routineSlots.reserve(kRoutineSlotsReserved); }
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    // Once, when the object is first active in the scene, enabled or not.
    virtual void OnCreate() {}
    // Once in the behaviour's life, in the first frame in which it is active and enabled,
    // before its first per-step or per-frame callback.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    // After every behaviour's per-frame callback, the routines and the navigation.
    virtual void OnLateFrame() {}
    // `other` is the other collider's own object.
    virtual void OnOverlapBegin(SceneObject& /*other*/) {}
    virtual void OnOverlapKeep(SceneObject& /*other*/) {}
    virtual void OnOverlapEnd(SceneObject& /*other*/) {}
    virtual void OnContact(SceneObject& /*other*/) {}
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
    virtual void OnApplicationQuit() {}

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in the scene.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }
    // Destroyed in this frame; it goes at the frame's end.
    bool IsDestroyed() const { return destroyed; }

    SceneObject& Object() const { return *object; }
    Scene& GetScene() const;
    const BehaviourType& Type() const { return *type; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    // Engine hooks: the behaviour began or stopped being active and enabled (colliders and
    // agents enter and leave their worlds here). Game classes need not use them.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class RoutineScheduler;

    static constexpr std::size_t kRoutineSlotsReserved = 4;

    SceneObject* object = nullptr;
    const BehaviourType* type = nullptr;
    std::vector<std::uint32_t> routineSlots;  // the scheduler's records of its live routines
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool live = false;  // last state reported through OnActivated / OnDeactivated
    bool destroyed = false;
};

}  // namespace velmora
