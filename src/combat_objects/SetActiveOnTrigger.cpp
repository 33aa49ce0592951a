/*
 * Overlaps with other tags leave the zone armed; the hero's uses it up even when no target is set.
 */
#include "combat_objects/SetActiveOnTrigger.h"

#include "enemies/CombatTags.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void SetActiveOnTrigger::OnOverlapBegin(SceneObject& other) {
    if (other.tag != Tag::Player) return;
    if (objectSetActive) objectSetActive->SetActive(true);
    Object().SetActive(false);
}

}  // namespace velmora
