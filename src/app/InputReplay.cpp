/*
 * Moves one cursor forward through the frame-ordered events; those of skipped frames enter late.
 */
#include "app/InputReplay.h"

namespace velmora {

void InputReplay::BeforeFrame(long frame) {
    for (; next < script.events.size() && script.events[next].frame <= frame; ++next) {
        if (player.Play(script.events[next]))
            ++played;
        else
            ++missed;
    }
}

}  // namespace velmora
