/*
 * Keeps a list of the sources still heard and asks each for its place on every Update. Its order
 * means nothing, so removal moves the last entry into the gap.
 */
#include "platform/audio/SoundSpace.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"

namespace velmora {
namespace {

// Room made at load, so that sounds started in a fight allocate nothing.
constexpr std::size_t kReserved = 64;

}  // namespace

SoundSpace::SoundSpace(Scene&) { sounding.reserve(kReserved); }

// Listed once at most, so a single Untrack removes it.
void SoundSpace::Track(SoundSource& source) {
    if (std::find(sounding.begin(), sounding.end(), &source) == sounding.end()) sounding.push_back(&source);
}

void SoundSpace::Untrack(SoundSource& source) {
    auto it = std::find(sounding.begin(), sounding.end(), &source);
    if (it == sounding.end()) return;
    *it = sounding.back();
    sounding.pop_back();
}

void SoundSpace::Update() {
    const double clock = Audio::Clock();
    for (std::size_t i = 0; i < sounding.size();) {
        if (sounding[i]->FollowPlace(*this, clock)) {
            ++i;
            continue;
        }
        // The index stays put, since the entry moved here has not been asked yet.
        sounding[i] = sounding.back();
        sounding.pop_back();
    }
}

}  // namespace velmora
