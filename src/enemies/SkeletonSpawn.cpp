/*
 * Runs one delayed routine per start, which picks a behaviour by number, looks it up on its own
 * object and enables it.
 */
#include "enemies/SkeletonSpawn.h"

#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void SkeletonSpawn::OnStart() { StartRoutine(Spawn()); }

Routine SkeletonSpawn::Spawn() {
    co_await Wait(spawnDuration);
    Behaviour* skeleton = nullptr;
    const char* kind = nullptr;
    if (skeletonType == 0) {
        skeleton = Object().Get<SkeletonSoldier>();
        kind = "SkeletonSoldier";
    } else if (skeletonType == 1) {
        skeleton = Object().Get<SkeletonArcher>();
        kind = "SkeletonArcher";
    } else {
        // Any other number ends the routine without a log line, so kind is set wherever the code
        // below runs.
        co_return;
    }
    if (!skeleton) {
        Log::Error(Object().Path() + ": SkeletonSpawn.skeletonType names a " + kind +
                   ", but the object has none; nothing wakes");
        co_return;
    }
    skeleton->SetEnabled(true);
}

}  // namespace velmora
