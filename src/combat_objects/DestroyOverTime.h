#pragma once
// Destroys its own scene object `time` seconds after the behaviour starts, once per object.
// The destruction is scheduled, not a timed routine: deactivating the object meanwhile does not
// call it off, and an object that is inactive when its time comes goes in the first frame in
// which it is active again.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class DestroyOverTime : public Behaviour {
public:
    // Seconds of scaled time after start-up.
    float time = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<DestroyOverTime>& f) {
        f("time", &DestroyOverTime::time).Require(ZeroOrMore, "seconds of 0 or more");
    }

private:
    double destroyAt = 0.0;  // GameTime::time at which it goes
    bool scheduled = false;
};

}  // namespace velmora
