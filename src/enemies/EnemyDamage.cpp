#include "enemies/EnemyDamage.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

Routine DamageWindow(bool& isDamaged, SceneObject* weapon) {
    isDamaged = true;
    if (weapon) weapon->SetActive(false);
    co_await Wait(kDamageWindow);
    isDamaged = false;
}

}  // namespace velmora
