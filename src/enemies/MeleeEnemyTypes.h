#pragma once
// Registers the melee kinds EnemySpiderling, EnemySamuraiSpear, EnemySamuraiKatana and EnemyBat
// with the type registry. Calling it again does nothing. Their weapon objects carry EnemyWeapon
// (RegisterTemplateEnemyTypes) and the spiderling's poison comes from ObjectPoolPoison
// (RegisterPoolTypes). None of the four has globals.

namespace velmora {

void RegisterMeleeEnemyTypes();

}  // namespace velmora
