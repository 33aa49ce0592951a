#include "combat_objects/DestroyOverTime.h"

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"

namespace velmora {

void DestroyOverTime::OnStart() {
    destroyAt = GameTime::time + time;
    scheduled = true;
}

void DestroyOverTime::OnFrame() {
    // Compared with the engine's tolerance, so sums of frame times do not miss the due frame.
    if (!scheduled || GameTime::time + GameTime::tolerance < destroyAt) return;
    scheduled = false;
    GetScene().Destroy(Object());  // at the end of this frame
}

}  // namespace velmora
