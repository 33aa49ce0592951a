/*
 * Maps a level outcome to its fixed report word; a value that matches no case falls out of the
 * switch and reads "playing".
 */
#include "app/LevelOutcome.h"

namespace velmora {

const char* LevelOutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Playing: return "playing";
        case LevelOutcome::Won: return "won";
        case LevelOutcome::HeroDied: return "heroDied";
        case LevelOutcome::CompanionDied: return "companionDied";
        case LevelOutcome::TimedOut: return "timedOut";
    }
    return "playing";
}

}  // namespace velmora
