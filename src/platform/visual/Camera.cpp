/*
 * Checks a camera's near/far and fog distances when it is created. Each pair that is equal or out
 * of order logs a warning; the values stay as they are.
 */
#include "platform/visual/Camera.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void Camera::OnCreate() {
    if (farPlane <= nearPlane)
        Log::Warning("camera on '" + Object().Path() + "': farPlane " + std::to_string(farPlane) +
                     " is not beyond nearPlane " + std::to_string(nearPlane));
    if (fogEnd <= fogStart)
        Log::Warning("camera on '" + Object().Path() + "': fogEnd " + std::to_string(fogEnd) +
                     " is not beyond fogStart " + std::to_string(fogStart) + "; fog is off");
}

}  // namespace velmora
