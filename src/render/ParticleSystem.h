#pragma once
// The particles of the particle effects, simulated on the CPU (drawing is ParticleRenderer's).
// Each frame it takes every active effect's pending particles (its bursts and, while it plays,
// its stream, which the effect turns into pending particles at its rate), keeps the share that
// the quality budget allows (fractions carried per effect, so that a thin stream at a low budget
// still shows), and starts them at the effect's world position in random directions at the
// effect's speed. Particles live `lifetime` seconds of scaled time, fade, shrink and fall a
// little; time scale 0 holds them still. Bursts of inactive effects are dropped, not saved for
// later. Directions come from the system's own seeded generator, so the game's random numbers
// are not touched and the same run shows the same particles.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace velmora {

class ParticleEffect;
class Scene;
struct SceneContents;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 color{1.0f};
    float size = 0.1f;  // at birth
    float age = 0.0f;
    float lifetime = 1.0f;

    // 0 at birth .. 1 at death.
    float Progress() const { return age / lifetime; }
    // Opacity and size now: they fade out and shrink to half over their life.
    float Opacity() const;
    float CurrentSize() const;
};

class ParticleSystem {
public:
    static constexpr std::size_t kDefaultCapacity = 6000;
    // Units per second squared: light enough that sparks arc rather than drop.
    static constexpr float kGravity = 1.5f;

    explicit ParticleSystem(std::size_t capacity = kDefaultCapacity, std::uint64_t seed = 0x5EEDu);

    // `scaledSeconds`: game time since the last update (0 while the time scale is 0).
    void Update(const std::vector<ParticleEffect*>& effects, float scaledSeconds, float budget);
    // The same, with the effects found in `scene`.
    void Update(const Scene& scene, float scaledSeconds, float budget);
    // Forgets every particle and carried fraction (a new scene).
    void Clear();

    const std::vector<Particle>& Particles() const { return particles; }
    std::size_t AliveCount() const { return particles.size(); }
    std::size_t Capacity() const { return capacity; }
    // Particles that the cap turned away since the start.
    std::uint64_t DroppedCount() const { return dropped; }

private:
    void Advance(float seconds);
    void Spawn(const ParticleEffect& effect, int count);
    float NextUnit();

    std::vector<Particle> particles;
    std::unordered_map<const ParticleEffect*, float> carry;
    std::vector<ParticleEffect*> found;
    std::size_t capacity;
    std::uint64_t state;
    std::uint64_t dropped = 0;
};

}  // namespace velmora
