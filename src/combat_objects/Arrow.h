#pragma once
// A flying strike: on each activation it jumps to the start point `originalPosition`, gets one
// push of `speed` along its forward direction and flies on by its physics body; after
// `duration` it stops and deactivates its own scene object, which frees a pooled copy.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody;
class SceneObject;

class Arrow : public Behaviour {
public:
    // The physics body of its own scene object, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // Whose position is the start point of every flight.
    SceneObject* originalPosition = nullptr;
    // Units per second, added along the forward direction at launch.
    float speed = 0.0f;
    // Seconds of scaled time a flight lasts.
    float duration = 0.0f;
    // A flight is running.
    bool isCoro = false;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<Arrow>& f) {
        f("originalPosition", &Arrow::originalPosition);
        f("speed", &Arrow::speed).Require(ZeroOrMore, "a speed, 0 or more");
        f("duration", &Arrow::duration).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    void OnDeactivated() override;

private:
    Routine CreateImpact();
};

}  // namespace velmora
