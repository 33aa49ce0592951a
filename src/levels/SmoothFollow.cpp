#include "levels/SmoothFollow.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

void SmoothFollow::OnStart() {
    distance = kDistance;
    x = kX;
    y = kY;
    z = kZ;
}

void SmoothFollow::OnLateFrame() {
    if (!player) return;  // nothing to follow: the camera stays where it is
    const Vec3 target = player->Position();
    Object().SetPosition(target - Vec3(x, y, z) * distance);
    Object().LookAt(target);
}

}  // namespace velmora
