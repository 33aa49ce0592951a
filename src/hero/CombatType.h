#pragma once
// The hero's weapon style. Scene data and the directors' start values write it as its number
// (0, 1, 2); past the loader the game uses the names.

namespace velmora {

enum class CombatType {
    // Fists: the three-punch combo, no block animation.
    BareHands = 0,
    // The one-hand sword with the shield: the three-slash combo, "IsBlocking".
    OneHandSword = 1,
    // The two-hand great sword: the seven-slash combo, "IsBlockingTwoHand".
    TwoHandSword = 2,
};

}  // namespace velmora
