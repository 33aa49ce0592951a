#include "combat_objects/DoorOpen.h"

#include "enemies/CombatTags.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/visual/Visual.h"

namespace velmora {

void DoorOpen::OnOverlapBegin(SceneObject& other) {
    if (other.tag != Tag::Player) return;
    // A missing door or part of it is a fault of the scene: the steps that need it are skipped.
    if (door)
        if (auto* clips = door->Get<ClipPlayer>()) clips->Play("DoorOpen");
    if (sound) sound->Play();
    if (Collider* collider = door ? door->Get<Collider>() : nullptr) {
        collider->SetEnabled(false);
        // Clips do not move the leaf: an open door shows the way through.
        if (auto* look = door->Get<Visual>()) look->SetEnabled(false);
        // The mesh is rebuilt from the colliders enabled now, so the door is already gone.
        GetScene().System<Navigation>().RescanBounds(collider->GetBounds());
    }
    Object().SetActive(false);
}

}  // namespace velmora
