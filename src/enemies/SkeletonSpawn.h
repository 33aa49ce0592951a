#pragma once
// Wakes a skeleton: sits on the same scene object as a skeleton whose fighting behaviour starts
// disabled, and enables the soldier's or the archer's behaviour after a delay. The enabled
// behaviour then starts as a fresh enemy.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SkeletonSpawn : public Behaviour {
public:
    // 0: enables the SkeletonSoldier on this object; 1: the SkeletonArcher; anything else: nothing.
    int skeletonType = 0;
    // Seconds of scaled time from its start to the waking.
    float spawnDuration = 0.0f;

    void OnStart() override;

    static void Describe(Fields<SkeletonSpawn>& f) {
        f("skeletonType", &SkeletonSpawn::skeletonType).AnyNumber();
        f("spawnDuration", &SkeletonSpawn::spawnDuration).Require(ZeroOrMore, "seconds, 0 or more");
    }

private:
    Routine Spawn();
};

}  // namespace velmora
