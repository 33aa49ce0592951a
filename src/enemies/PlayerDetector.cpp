#include "enemies/PlayerDetector.h"

#include "enemies/CombatTags.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void PlayerDetector::OnStart() { isInFront = false; }

void PlayerDetector::OnOverlapBegin(SceneObject& other) {
    if (other.tag == Tag::Player) isInFront = true;
}

void PlayerDetector::OnOverlapKeep(SceneObject& other) {
    // Set again whenever something cleared it while the hero is still inside.
    if (other.tag == Tag::Player && !isInFront) isInFront = true;
}

void PlayerDetector::OnOverlapEnd(SceneObject& other) {
    if (other.tag == Tag::Player) isInFront = false;
}

}  // namespace velmora
