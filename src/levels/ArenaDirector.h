#pragma once
// The arena's director: when its scene starts it sets what a level director sets for its fight
// (the kill count back to 0, the hero's weapon style and the damage of one of his hits). The
// arena has no story, so nothing changes afterwards.

#include "hero/CombatType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/Fields.h"

namespace velmora {

class ArenaDirector : public Behaviour {
public:
    // PlayerController::combatType at start; written in scenes as its number: 0 bare hands,
    // 1 one-hand sword, 2 two-hand sword.
    CombatType combatType = CombatType::OneHandSword;
    // GameControl::playerAttackDamage at start: health one basic hero hit takes from an enemy.
    float playerAttackDamage = 1.0f;

    void OnStart() override;

    static bool IsCombatType(const DataNode& in) {
        return !in.IsNumber() || in.AsNumber() == 0.0 || in.AsNumber() == 1.0 || in.AsNumber() == 2.0;
    }

    static void Describe(Fields<ArenaDirector>& f) {
        f("combatType", &ArenaDirector::combatType).Require(IsCombatType, "0, 1 or 2");
        f("playerAttackDamage", &ArenaDirector::playerAttackDamage).Require(ZeroOrMore, "a damage, 0 or more");
    }
};

}  // namespace velmora
