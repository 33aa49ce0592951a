/*
 * Copies its two fields into shared statics and zeroes the kill count, replacing whatever stood
 * there before.
 */
#include "levels/ArenaDirector.h"

#include "hero/PlayerController.h"
#include "state/GameControl.h"

namespace velmora {

void ArenaDirector::OnStart() {
    GameControl::levelKillCount = 0;
    PlayerController::combatType = combatType;
    GameControl::playerAttackDamage = playerAttackDamage;
}

}  // namespace velmora
