#pragma once
// A pooled shot: flies along its forward direction at `speed` (reapplied every frame, so the
// flight stays straight after a bump) and deactivates its own scene object after `time`, or at
// once when its trigger volume meets an object tagged "Obstacle". It passes through characters:
// their own damage intake reacts to its tag.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody;

class EnemyProjectile : public Behaviour {
public:
    // The physics body of its own scene object, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // Units per second along the forward direction.
    float speed = 0.0f;
    // Seconds of scaled time each flight lasts.
    float time = 0.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    // The lifetime timer of the current flight runs.
    bool IsCoro() const { return isCoro; }

    static void Describe(Fields<EnemyProjectile>& f) {
        f("speed", &EnemyProjectile::speed).Require(ZeroOrMore, "a speed, 0 or more");
        f("time", &EnemyProjectile::time).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    void OnDeactivated() override;

private:
    Routine DestroyObject();

    bool isCoro = false;
};

}  // namespace velmora
