#pragma once
// A particle effect: plays (a stream while it plays) and emits bursts of N particles. The
// model keeps what was asked for; the renderer turns it into particles it draws.

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

// More particles a second than any effect draws: a rate above it is a mistake in the file.
inline constexpr double kMaxParticleRate = 10000.0;
inline bool ParticleRate(const DataNode& in) {
    return !in.IsNumber() || (in.AsNumber() >= 0.0 && in.AsNumber() <= kMaxParticleRate);
}

class ParticleEffect : public Behaviour {
public:
    // Starts playing when the behaviour starts.
    bool playOnStart = false;
    // Keeps playing until stopped; otherwise stops `duration` seconds after Play.
    bool loop = false;
    // Seconds of scaled time one play lasts when not looping.
    float duration = 1.0f;
    // Particles per second while playing.
    float rate = 10.0f;
    // Seconds of scaled time a particle lives.
    float lifetime = 1.0f;
    // Units per second a particle starts with.
    float speed = 2.0f;
    // Size of a particle in distance units.
    float size = 0.1f;
    // Linear RGB, each 0..1.
    Vec3 color{1.0f, 1.0f, 1.0f};

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    // Particles asked for by Emit and by playing, since the behaviour began.
    std::uint64_t EmittedCount() const { return emitted; }
    // Bursts the renderer has not drawn yet; it takes them once per frame. The count stops at
    // the largest int when nothing takes them (a headless run).
    int TakePending();

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<ParticleEffect>& f) {
        f("playOnStart", &ParticleEffect::playOnStart);
        f("loop", &ParticleEffect::loop);
        f("duration", &ParticleEffect::duration).Require(AboveZero, "seconds above 0");
        f("rate", &ParticleEffect::rate).Require(ParticleRate, "particles a second, 0 to 10000");
        f("lifetime", &ParticleEffect::lifetime).Require(AboveZero, "seconds above 0");
        f("speed", &ParticleEffect::speed).Require(ZeroOrMore, "units a second, 0 or more");
        f("size", &ParticleEffect::size).Require(AboveZero, "a size above 0");
        f("color", &ParticleEffect::color).Require(EachZeroOrMore, "linear RGB, each 0 or more");
    }

private:
    std::uint64_t emitted = 0;
    int pending = 0;
    float playedFor = 0.0f;
    float streamCarry = 0.0f;
    bool playing = false;
};

}  // namespace velmora
