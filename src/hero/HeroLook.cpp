/*
 * Turns the shared combat style into visible weapon parts, at start and on late frames.
 */
#include "hero/HeroLook.h"

#include "hero/PlayerController.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"

namespace velmora {

void HeroLook::OnStart() {
    look = Object().Get<Visual>();
    Apply();
}

void HeroLook::OnLateFrame() { Apply(); }

void HeroLook::Apply() {
    if (!look) return;
    const CombatType style = PlayerController::combatType;
    // Each group is set to true or false, so a new style also hides the old weapon; BareHands
    // hides all three.
    look->ShowGroup(kSwordGroup, style == CombatType::OneHandSword);
    look->ShowGroup(kShieldGroup, style == CombatType::OneHandSword);
    look->ShowGroup(kGreatSwordGroup, style == CombatType::TwoHandSword);
}

}  // namespace velmora
