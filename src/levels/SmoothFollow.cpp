#include "levels/SmoothFollow.h"

#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"

namespace velmora {

void SmoothFollow::OnStart() {
    distance = kDistance;
    x = kX;
    y = kY;
    z = kZ;
}

void SmoothFollow::OnLateFrame() {
    // The camera is told what it looks at, so that scenery in the way turns see-through.
    if (Camera* eye = Object().Get<Camera>()) eye->lookTarget = player;
    if (!player) return;  // nothing to follow: the camera stays where it is
    const Vec3 target = player->Position();
    Object().SetPosition(target - Vec3(x, y, z) * distance);
    Object().LookAt(target);
}

}  // namespace velmora
