#pragma once
// Deactivates its own scene object `time` seconds after each activation (a poison pool, a
// pooled effect handed out again): run once per activation, the timed routine `SetActive`
// starts in the first frame in which the object is active and its flag `isCoro` is false.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SetInactiveOverTime : public Behaviour {
public:
    // Seconds of scaled time from activation to deactivation.
    float time = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    // The timer runs.
    bool IsCoro() const { return isCoro; }

    static void Describe(Fields<SetInactiveOverTime>& f) {
        f("time", &SetInactiveOverTime::time).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    // Deactivated by anyone else before its time, the object's routine ends at its wait: the
    // flag is cleared with it, so that the next activation starts a fresh timer.
    void OnDeactivated() override;

private:
    Routine SetActive();

    bool isCoro = false;
};

}  // namespace velmora
