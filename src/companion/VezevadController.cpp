#include "companion/VezevadController.h"

#include "companion/VezevadStatus.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void VezevadController::OnStart() {
    anim = Object().Get<AnimationController>();
    targetSetter = Object().Get<NavigationTargetSetter>();
}

void VezevadController::OnFrame() {
    if (VezevadStatus::isDead) return;
    // Directors may give the setter another target at any time: read it every frame.
    if (!targetSetter || !targetSetter->target) return;
    const Vec3 here = Object().Position();
    const float d = glm::distance(here, targetSetter->target->Position());
    if (d >= standRadius && anim) anim->SetFloat("MoveSpeed", 1.0f);
    if (d <= standRadius) {
        // Upright, toward the hero.
        if (rirer) {
            const Vec3 hero = rirer->Position();
            Object().LookAt(Vec3(hero.x, here.y, hero.z));
        }
        if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    }
}

}  // namespace velmora
