#pragma once
// Sits on an enemy's weapon object. The weapon's effect is applied by whoever its tagged
// trigger volume touches (the hero, the companion), so this behaviour only knows its collider.

#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class EnemyWeapon : public Behaviour {
public:
    // Its own collider, set when it starts.
    Collider* coll = nullptr;

    void OnStart() override;
    // Takes no action: the receiver decides by the weapon's tag.
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<EnemyWeapon>& f) { f("coll", &EnemyWeapon::coll); }
};

}  // namespace velmora
