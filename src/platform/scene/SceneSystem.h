#pragma once
// A world that lives beside a scene's objects (physics, navigation, animation) and takes its
// turn at fixed points of the frame.

namespace velmora {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every behaviour's per-step callback: step the world and report what happened.
    virtual void PhysicsStep(float /*seconds*/) {}
    // After the per-frame callbacks and the routines (navigation, then animation).
    virtual void AfterRoutines(float /*seconds*/) {}
    // Systems run in this order within each hook; lower first.
    virtual int Order() const { return 0; }
};

}  // namespace velmora
