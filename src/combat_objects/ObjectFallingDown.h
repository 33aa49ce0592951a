#pragma once
// An extra pull for a falling object: each frame it takes `force` × the frame's duration off
// the vertical velocity of its own physics body, a steady downward acceleration of `force` on
// top of whatever the body already does (gravity included), whatever the frame rate.

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class ObjectFallingDown : public Behaviour {
public:
    // Extra downward acceleration, distance units per second squared.
    float force = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<ObjectFallingDown>& f) {
        f("force", &ObjectFallingDown::force).Require(ZeroOrMore, "an acceleration, 0 or more");
    }

private:
    PhysicsBody* rb = nullptr;  // its own, looked up when it starts
};

}  // namespace velmora
