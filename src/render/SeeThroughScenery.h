#pragma once
// Scenery in the camera's way. Each frame it finds the static scenery that stands between the
// eye and what the camera looks at (Camera::lookTarget), and fades each such object down to
// kSeeThroughOpacity over kFadeSeconds while it stays in the way, and back up as fast once it is
// clear: a wall never pops. Only scenery fades, never a character: level geometry that has no
// look of its own (walls, pillars, borders) and the looks of props that nothing moves, carries
// or arms (SceneContents::scenery). Ground, and whatever lies as low, never does.
//
// The search casts a few rays from the eye to points over the target's height (near the feet,
// the middle, the head, and either side of the middle) and tests each scenery part's oriented
// box against them. Boxes are exact, round shapes a little generous; bounding spheres around each
// look and each part turn away nearly everything before a box is looked at, so the busiest level
// (two hundred props, fifteen hundred parts) costs about 15 microseconds a frame. What is
// tested is what is drawn: a tree's crown hides the hero as well as its trunk, which a physics
// ray against the trunk's collider would miss, and a gate's posts hide him though they have no
// collider at all.
//
// It reads the scene and keeps only its fades (objects compared by address, never read
// through): the renderer owns one and clears it when the scene changes.

#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace velmora {

struct CameraView;
struct SceneContents;
class Collider;
class SceneObject;
class Visual;

class SeeThroughScenery {
public:
    // Opacity of scenery that stands in the way, once its fade has run.
    static constexpr float kSeeThroughOpacity = 0.3f;
    // Seconds of real time a fade takes, out or back.
    static constexpr float kFadeSeconds = 0.2f;

    SeeThroughScenery();

    // Searches this frame's scenery against the view's eye and target, then moves every fade
    // `seconds` (real time) toward its goal.
    void Update(const SceneContents& contents, const CameraView& view, float seconds);
    // 1 for an object that is not fading; down to kSeeThroughOpacity.
    float OpacityOf(const SceneObject& object) const;
    // Objects found in the way by the last search.
    std::size_t InTheWay() const { return inTheWay; }
    // Objects now drawn see-through, fading out or back.
    std::size_t Fading() const { return fades.size(); }
    // Forgets every fade (a new scene).
    void Clear() { fades.clear(); }

private:
    struct Ray {
        glm::vec3 from{0.0f};
        glm::vec3 along{0.0f};  // to the ray's end
        float lengthSquared = 0.0f;
    };
    struct Fade {
        const SceneObject* object;
        float opacity;
        bool inTheWay;
    };

    void Aim(const CameraView& view);
    void Search(const Collider& collider);
    void Search(const Visual& visual);
    // True when the box `placed` × [-half, half] meets a ray.
    bool Blocks(const glm::mat4& placed, const glm::vec3& half) const;
    // True when a sphere at `center` of `radius` comes near a ray (the cheap first test).
    bool Near(const glm::vec3& center, float radius) const;
    void MarkInTheWay(const SceneObject& object);

    static constexpr int kMaxRays = 5;
    std::array<Ray, kMaxRays> rays;
    int rayCount = 0;
    // Around every ray: the segment from the eye to the target's middle and the farthest a
    // ray's end lies from that middle.
    Ray reach;
    float reachRadius = 0.0f;
    std::vector<Fade> fades;
    std::size_t inTheWay = 0;
};

}  // namespace velmora
