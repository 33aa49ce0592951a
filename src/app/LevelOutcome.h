#pragma once
// How a level played by the driver ended, as its report names it.

namespace velmora {

enum class LevelOutcome { Playing, Won, HeroDied, CompanionDied, TimedOut };

// "playing", "won", "heroDied", "companionDied", "timedOut".
const char* LevelOutcomeName(LevelOutcome outcome);

}  // namespace velmora
