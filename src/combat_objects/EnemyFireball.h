#pragma once
// A one-off shot placed directly in a scene: flies along its forward direction at `speed`
// (reapplied every frame) and destroys its own scene object `time` seconds after it starts, or
// at once on a solid contact with the hero (tag "Player") or an obstacle tagged "Obstacles".
// Being destroyed, never deactivated, it does not belong on a pool's template.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody;

class EnemyFireball : public Behaviour {
public:
    // The physics body of its own scene object, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // Units per second along the forward direction.
    float speed = 0.0f;
    // Seconds of scaled time from its start until it is destroyed.
    float time = 0.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnContact(SceneObject& other) override;

    static void Describe(Fields<EnemyFireball>& f) {
        f("speed", &EnemyFireball::speed).Require(ZeroOrMore, "a speed, 0 or more");
        f("time", &EnemyFireball::time).Require(ZeroOrMore, "seconds of 0 or more");
    }

private:
    Routine DestroyLater();
};

}  // namespace velmora
