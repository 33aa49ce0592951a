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
    const int style = PlayerController::combatType;
    look->ShowGroup(kSwordGroup, style == 1);
    look->ShowGroup(kShieldGroup, style == 1);
    look->ShowGroup(kGreatSwordGroup, style == 2);
}

}  // namespace velmora
