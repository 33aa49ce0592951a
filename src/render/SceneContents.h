#pragma once
// What the renderer reads from a scene each frame, found in one pass over its behaviours: the
// looks (and among them the scenery's), the static solid colliders that stand in for level
// geometry, the lights and the particle effects. The lists keep their room from frame to frame.

#include <vector>

namespace velmora {

class Scene;
class Visual;
class Collider;
class Light;
class ParticleEffect;

struct SceneContents {
    // Enabled visuals on objects active in the scene.
    std::vector<const Visual*> visuals;
    // Those of them that are static scenery, which turns see-through in the camera's way: looks
    // without a rig that nothing moves, carries or arms, with no physics body, rigged look or
    // trigger volume on their object or above it (walls, palisades, gates, trees, tents, rocks,
    // torches). Characters, what they hold, projectiles and hazards are never scenery.
    std::vector<const Visual*> scenery;
    // Enabled, solid, static colliders whose object (and its parents) have no Visual at all: an
    // object with a look, even a hidden one, shows that look and not its collider.
    std::vector<const Collider*> levelGeometry;
    // Enabled lights on active objects, in scene order.
    std::vector<const Light*> lights;
    // Every particle effect, active or not: inactive ones have their bursts dropped.
    std::vector<ParticleEffect*> effects;

    void Gather(const Scene& scene);
};

}  // namespace velmora
