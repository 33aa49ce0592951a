#pragma once
// Deactivates its own scene object `duration` seconds after the behaviour first starts, once
// in its life. Deactivating the object before then ends the timer, and since a behaviour
// starts only once it never runs again: the object then stays.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SetActiveOffStart : public Behaviour {
public:
    // Seconds of scaled time after start-up.
    float duration = 0.0f;

    void OnStart() override;

    static void Describe(Fields<SetActiveOffStart>& f) {
        f("duration", &SetActiveOffStart::duration).Require(ZeroOrMore, "seconds of 0 or more");
    }

private:
    Routine SetActiveFalse();
};

}  // namespace velmora
