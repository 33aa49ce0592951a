#pragma once
// A strike summoned where it was placed: on each activation it shows only its warning marker
// for `alertDuration`, then switches its dangerous part `enemyAttack` on for `spawnDuration`,
// then switches that part and its own scene object off, which frees a pooled copy.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SceneObject;

class TargetSummonOverTime : public Behaviour {
public:
    // The dangerous part (tagged trigger volume and effects), a child inactive in the template.
    SceneObject* enemyAttack = nullptr;
    // Seconds of scaled time of warning before the part is switched on.
    float alertDuration = 0.0f;
    // Seconds of scaled time the part stays on.
    float spawnDuration = 0.0f;
    // A strike is running.
    bool isCoro = false;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<TargetSummonOverTime>& f) {
        f("enemyAttack", &TargetSummonOverTime::enemyAttack);
        f("alertDuration", &TargetSummonOverTime::alertDuration).Require(ZeroOrMore, "seconds of 0 or more");
        f("spawnDuration", &TargetSummonOverTime::spawnDuration).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    void OnDeactivated() override;

private:
    Routine SummonAttack();
};

}  // namespace velmora
