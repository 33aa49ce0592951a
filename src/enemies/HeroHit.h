#pragma once
// The hero's hits as enemies and bosses take them: which attack tag hurts how much, and which
// of the three hit sounds goes with it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace velmora {

// The hero's three attack volumes.
enum class HeroAttack { Basic, Elite, Magic };

struct HeroHit {
    HeroAttack attack = HeroAttack::Basic;
    // Health the hit takes: GameControl::playerAttackDamage at the moment of the hit, times 1
    // for the basic strike, 2 for the elite strike and 1.5 for the magic.
    float damage = 0.0f;

    // A strike of his sword, basic or elite.
    bool IsSword() const { return attack != HeroAttack::Magic; }
};

// The hit of an attack volume tagged `tag` ("PlayerBasicAttack", "PlayerEliteAttack",
// "PlayerMagic"); none for every other tag.
std::optional<HeroHit> HeroHitOf(std::string_view tag);

// The hit's sound among the three `enemyhit` clips: [0] or [1], at random with equal chance, for
// a sword; [2] for the magic. A sword's pick draws a random number, so call it only where that
// hit sound plays.
const SoundClip& HitSound(const std::vector<SoundClip>& enemyhit, const HeroHit& hit);

}  // namespace velmora
