#pragma once
// A fingerprint of the game state, for telling whether two runs went the same way: the
// position of every object active in the scene (to 1e-4), the hero's and the companion's
// health, the level's phase, kill count and progress globals, and the dialogues finished.
// Two runs with the same hash at the same frame are, as far as a player could tell, in the
// same state.

#include <string>

namespace velmora {

class Scene;

// Sixteen hex digits.
std::string StateHash(const Scene& scene);

}  // namespace velmora
