#include "enemies/EnemyDeath.h"

namespace velmora {

Routine DestroyObject(SceneObject& enemy) {
    co_await Wait(kRemoval);
    // Deactivated, not destroyed.
    enemy.SetActive(false);
}

}  // namespace velmora
