#include "platform/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    pending = count > std::numeric_limits<int>::max() - pending ? std::numeric_limits<int>::max() : pending + count;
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
    // A long frame at a high rate is still a count an int holds.
    const float whole = std::min(std::floor(streamCarry), 1.0e6f);
    if (whole >= 1.0f) {
        Emit(static_cast<int>(whole));
        streamCarry -= whole;
    }
    if (!(streamCarry < 1.0e6f)) streamCarry = 0.0f;
    playedFor += GameTime::frameDuration;
    if (!loop && playedFor >= duration) playing = false;
}

}  // namespace velmora
