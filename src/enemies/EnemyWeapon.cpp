/*
 * Looks up the weapon object's collider at start and ignores overlaps.
 */
#include "enemies/EnemyWeapon.h"

#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyWeapon::OnStart() { coll = Object().Get<Collider>(); }

void EnemyWeapon::OnOverlapBegin(SceneObject& /*other*/) {}

}  // namespace velmora
