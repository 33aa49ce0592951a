/*
 * Overlap callbacks switch the button by the other object's tag, while a per-frame poll of one
 * static flag retires the spot without checking for an overlap.
 */
#include "combat_objects/SetActiveOnStay.h"

#include "enemies/CombatTags.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {

void SetActiveOnStay::OnOverlapBegin(SceneObject& other) {
    if (other.tag == Tag::Player && interactButton) interactButton->SetActive(true);
}

void SetActiveOnStay::OnOverlapEnd(SceneObject& other) {
    if (other.tag == Tag::Player && interactButton) interactButton->SetActive(false);
}

void SetActiveOnStay::OnFrame() {
    if (!GameControl::isInteracting) return;
    // The spot is used up.
    if (interactButton) interactButton->SetActive(false);
    // Runs even when no button is set.
    Object().SetActive(false);
}

}  // namespace velmora
