/*
 * Picks the camera to draw with and turns its pose and lens settings into the vectors and matrices
 * of a view. The view keeps a pointer to its camera, so the camera must outlive any use of that
 * pointer. SeesAboveHorizon works from a finished view, while ProjectToPixels needs just a
 * view-projection matrix and the target size.
 */
#include "render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"

namespace velmora {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far ahead the look point lies when the camera does not look down at the ground.
constexpr float kLookAhead = 12.0f;
constexpr float kFarthestLookPoint = 60.0f;

}  // namespace

// Compares the exact type, so a class derived from Camera is not picked.
const Camera* FindDrawingCamera(const Scene& scene) {
    for (Behaviour* b : scene.AllBehaviours())
        if (typeid(*b) == typeid(Camera) && b->IsActiveAndEnabled() && !b->Object().IsDestroyed())
            return static_cast<const Camera*>(b);
    return nullptr;
}

std::optional<CameraView> MakeCameraView(const Camera& camera, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    const SceneObject& object = camera.Object();
    CameraView v;
    v.camera = &camera;
    v.position = object.Position();
    const Quat rotation = object.Rotation();
    v.forward = rotation * kWorldForward;
    v.up = rotation * kWorldUp;
    v.right = rotation * kWorldRight;
    if (!Finite(v.position) || !Finite(v.forward) || !Finite(v.up)) return std::nullopt;
    if (camera.lookAbove != 0.0f) {
        // Turned about its own right axis: the view, its shadows and its look point all follow.
        const float a = glm::radians(std::clamp(camera.lookAbove, -30.0f, 30.0f));
        // Kept in a temporary because the new up still needs the old forward. A level view turned
        // by 30 degrees gets a forward.y of 0.5.
        const glm::vec3 forward = v.forward * std::cos(a) + v.up * std::sin(a);
        v.up = v.up * std::cos(a) - v.forward * std::sin(a);
        v.forward = forward;
    }
    v.fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 170.0f);
    v.aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    v.nearPlane = std::max(camera.nearPlane, 1e-3f);
    // Keeps the depth range from being empty: near 10 with far 5 gives far 20.
    v.farPlane = std::max(camera.farPlane, v.nearPlane * 2.0f);
    v.view = glm::lookAtLH(v.position, v.position + v.forward, v.up);
    v.projection = glm::perspectiveLH_NO(glm::radians(v.fieldOfView), v.aspect, v.nearPlane, v.farPlane);
    v.viewProjection = v.projection * v.view;

    float ahead = kLookAhead;
    // Distance along the view to the plane y = 0: from height 10 with forward.y -0.5 it is 20.
    // Nearly level views keep the fixed distance, as theirs would grow without bound. Below the
    // plane the result is negative, and the next line raises it to 0.
    if (v.forward.y < -0.05f) ahead = std::min(-v.position.y / v.forward.y, kFarthestLookPoint);
    v.lookPoint = v.position + v.forward * std::max(ahead, 0.0f);
    return v;
}

bool SeesAboveHorizon(const CameraView& view) {
    const float ty = std::tan(glm::radians(view.fieldOfView) * 0.5f), tx = ty * view.aspect;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // The ray through one corner of the view, with tx and ty as the half extents at
            // distance 1.
            const glm::vec3 ray = view.forward + view.right * (sx * tx) + view.up * (sy * ty);
            if (ray.y > -1e-3f * glm::length(ray)) return true;
        }
    return false;
}

std::optional<glm::vec2> ProjectToPixels(const glm::mat4& viewProjection, const glm::vec3& world, glm::ivec2 size) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Points at or behind the eye have no place on the screen, and dividing by their w would
    // mirror them or blow up.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Pixel y grows downward, so ndc y 1 becomes 0 and -1 the full height. Points outside the view
    // give pixels outside the target.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(size.y));
}

}  // namespace velmora
