#include "combat_objects/ObjectFallingDown.h"

#include "platform/scene/GameTime.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void ObjectFallingDown::OnStart() { rb = Object().Get<PhysicsBody>(); }

void ObjectFallingDown::OnFrame() {
    if (!rb) return;  // an object without a body is a fault of the scene
    // The frame's scaled duration: time scale 0 adds nothing.
    rb->SetVelocity(rb->Velocity() - kWorldUp * force * GameTime::frameDuration);
}

}  // namespace velmora
