/*
 * Casts one ray forward from an enemy and judges the first object it meets by tag.
 */
#include "enemies/SightLine.h"

#include "enemies/CombatTags.h"
#include "platform/physics/Physics.h"

namespace velmora {

bool SightLineMeetsHeroOrCompanion(const SceneObject& enemy, float reach) {
    const auto hit = Physics::RayCast(enemy.GetScene(), enemy.Position() + Vec3(0.0f, kSightLineHeight, 0.0f),
                                      enemy.Forward(), reach);
    // A miss leaves hit empty, so it is tested before the dereference; a wall met first hides the
    // hero.
    return hit && (hit->object->tag == Tag::Player || hit->object->tag == Tag::Vezevad);
}

}  // namespace velmora
