#pragma once
// The eye a frame is drawn from: the scene's first active camera, its matrices for a drawable
// size, and the point it looks at (where shadows are fitted and point lights are chosen).
// The world's +x is right of +z (forward) with +y up, so the view is built left-handed.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velmora {

class Camera;
class Scene;

struct CameraView {
    const Camera* camera = nullptr;
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float fieldOfView = 50.0f;  // vertical, degrees
    float aspect = 1.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    // Where the forward ray meets the ground (y = 0), or a point ahead when it does not.
    glm::vec3 lookPoint{0.0f};
};

// Whether any of the view looks above the horizon (so the sky can show), from its corners.
bool SeesAboveHorizon(const CameraView& view);

// The first camera, in scene order, that is enabled on an object active in the scene.
const Camera* FindDrawingCamera(const Scene& scene);

// The view of `camera` for a drawable of `size` pixels; nothing for an empty drawable or a
// camera placed at a non-finite position.
std::optional<CameraView> MakeCameraView(const Camera& camera, glm::ivec2 size);

// Pixel position (origin top left, y down) where `world` appears, or nothing when it is behind
// the eye.
std::optional<glm::vec2> ProjectToPixels(const glm::mat4& viewProjection, const glm::vec3& world, glm::ivec2 size);

}  // namespace velmora
