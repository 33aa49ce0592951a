/*
 * Ages and moves the live particles, then turns each effect's pending count into new ones, so a
 * particle is first aged in the update after its birth. Both Update overloads meet in the one that
 * takes a list; the scene overload only gathers that list. Advance and Spawn share one vector
 * whose order is not kept, since the last particle fills the place of a dead one.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "platform/effects/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float Particle::Opacity() const {
    const float t = std::clamp(Progress(), 0.0f, 1.0f);
    return 1.0f - t * t;
}

float Particle::CurrentSize() const { return size * (1.0f - 0.5f * std::clamp(Progress(), 0.0f, 1.0f)); }

// The low bit is forced on because xorshift can never leave a state of zero; seeds 4 and 5
// therefore give the same sequence.
ParticleSystem::ParticleSystem(std::size_t capacity, std::uint64_t seed) : capacity(capacity), state(seed | 1u) {
    particles.reserve(capacity);
}

void ParticleSystem::Clear() {
    particles.clear();
    carry.clear();
}

float ParticleSystem::NextUnit() {
    // xorshift64*: small, fast and the same on every machine.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The shift leaves 24 bits, which a float holds exactly, so the result stays in [0, 1) and
    // never rounds up to 1.
    return static_cast<float>((state * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Update(const Scene& scene, float scaledSeconds, float budget) {
    found.clear();
    // An exact type match, so classes derived from ParticleEffect are passed over.
    for (Behaviour* b : scene.AllBehaviours())
        if (typeid(*b) == typeid(ParticleEffect) && !b->Object().IsDestroyed())
            found.push_back(static_cast<ParticleEffect*>(b));
    Update(found, scaledSeconds, budget);
}

void ParticleSystem::Update(const std::vector<ParticleEffect*>& effects, float scaledSeconds, float budget) {
    Advance(std::isfinite(scaledSeconds) ? std::max(scaledSeconds, 0.0f) : 0.0f);
    const float share = std::isfinite(budget) ? std::clamp(budget, 0.0f, 1.0f) : 0.0f;
    for (ParticleEffect* effect : effects) {
        const int asked = effect->TakePending();
        if (asked <= 0 || !effect->IsActiveAndEnabled()) continue;
        int count = asked;
        if (share < 1.0f) {
            // With 3 asked at a share of 0.25, the first update keeps 0.75 and starts none; the
            // next reaches 1.5, starts one and keeps 0.5.
            float& kept = carry[effect];
            kept += static_cast<float>(asked) * share;
            const float whole = std::floor(kept);
            kept -= whole;
            count = static_cast<int>(whole);
        }
        if (count > 0) Spawn(*effect, count);
    }
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (std::size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The index stays put, because the particle moved in from the back has not been aged
            // yet.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity.y -= kGravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::Spawn(const ParticleEffect& effect, int count) {
    const glm::vec3 origin = effect.Object().Position();
    // Written as negated comparisons so that NaN is refused too. A lifetime above zero also keeps
    // Progress() from dividing by zero.
    if (!Finite(origin) || !(effect.lifetime > 0.0f) || !std::isfinite(effect.lifetime) || !(effect.size > 0.0f) ||
        !std::isfinite(effect.size))
        return;
    const float speed = std::isfinite(effect.speed) ? effect.speed : 0.0f;
    const glm::vec3 color =
        Finite(effect.color) ? glm::clamp(effect.color, glm::vec3(0.0f), glm::vec3(1.0f)) : glm::vec3(1.0f);
    for (int i = 0; i < count; ++i) {
        if (particles.size() >= capacity) {
            // The whole rest of the burst is counted: 10 asked with room for 4 adds 6.
            dropped += static_cast<std::uint64_t>(count - i);
            return;
        }
        // Even over the sphere of directions; speeds differ a little so that a burst does not
        // expand as one shell.
        const float z = 2.0f * NextUnit() - 1.0f;
        const float turn = 2.0f * std::numbers::pi_v<float> * NextUnit();
        const float around = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction(around * std::cos(turn), z, around * std::sin(turn));
        Particle p;
        p.position = origin;
        p.velocity = direction * (speed * (0.6f + 0.4f * NextUnit()));
        p.color = color;
        p.size = effect.size;
        p.lifetime = effect.lifetime;
        particles.push_back(p);
    }
}

}  // namespace velmora
