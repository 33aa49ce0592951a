/*
 * Looks up an attack volume's tag to get the hit's kind and damage, and from that kind picks the
 * clip to play.
 */
#include "enemies/HeroHit.h"

#include "enemies/CombatTags.h"
#include "platform/scene/Random.h"
#include "state/GameControl.h"

namespace velmora {

std::optional<HeroHit> HeroHitOf(std::string_view tag) {
    // One tag per volume, so at most one row applies.
    const float damage = GameControl::playerAttackDamage;
    if (tag == Tag::PlayerBasicAttack) return HeroHit{HeroAttack::Basic, damage};
    // With playerAttackDamage at 10, the elite strike takes 20 and the magic 15.
    if (tag == Tag::PlayerEliteAttack) return HeroHit{HeroAttack::Elite, 2.0f * damage};
    if (tag == Tag::PlayerMagic) return HeroHit{HeroAttack::Magic, 1.5f * damage};
    return std::nullopt;
}

const SoundClip& HitSound(const std::vector<SoundClip>& enemyhit, const HeroHit& hit) {
    if (!hit.IsSword()) return enemyhit[2];
    // Range leaves out its upper bound, so the index is 0 or 1 and never the magic clip's 2.
    return enemyhit[static_cast<std::size_t>(Random::Range(0, 2))];
}

}  // namespace velmora
