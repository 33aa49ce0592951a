#include "platform/effects/ParticleEffect.h"

#include <cmath>

#include "platform/scene/GameTime.h"

namespace velmora {

void ParticleEffect::Play() {
    playing = true;
    playedFor = 0.0f;
}

void ParticleEffect::Stop() { playing = false; }

void ParticleEffect::Emit(int count) {
    if (count <= 0) return;
    emitted += static_cast<std::uint64_t>(count);
    pending += count;
}

int ParticleEffect::TakePending() {
    const int n = pending;
    pending = 0;
    return n;
}

void ParticleEffect::OnStart() {
    if (playOnStart) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing) return;
    // The stream keeps its fractions, so a low rate still emits on average `rate` per second.
    streamCarry += rate * GameTime::frameDuration;
    const float whole = std::floor(streamCarry);
    if (whole >= 1.0f) {
        Emit(static_cast<int>(whole));
        streamCarry -= whole;
    }
    playedFor += GameTime::frameDuration;
    if (!loop && playedFor >= duration) playing = false;
}

}  // namespace velmora
