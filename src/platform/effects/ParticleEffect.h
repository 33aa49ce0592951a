#pragma once
// A particle effect: plays (a stream while it plays) and emits bursts of N particles. The
// model keeps what was asked for; the renderer turns it into particles it draws.

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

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
    // Bursts the renderer has not drawn yet; it takes them once per frame.
    int TakePending();

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<ParticleEffect>& f) {
        f("playOnStart", &ParticleEffect::playOnStart);
        f("loop", &ParticleEffect::loop);
        f("duration", &ParticleEffect::duration);
        f("rate", &ParticleEffect::rate);
        f("lifetime", &ParticleEffect::lifetime);
        f("speed", &ParticleEffect::speed);
        f("size", &ParticleEffect::size);
        f("color", &ParticleEffect::color);
    }

private:
    std::uint64_t emitted = 0;
    int pending = 0;
    float playedFor = 0.0f;
    float streamCarry = 0.0f;
    bool playing = false;
};

}  // namespace velmora
