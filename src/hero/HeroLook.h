#pragma once
// Shows the weapons of the hero's combat style on his look: bare fists, the sword with the
// shield, the great sword. It reads PlayerController::combatType each frame, so the
// F and G keys and the level directors change what he carries at once.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class Visual;

class HeroLook : public Behaviour {
public:
    // The part groups of the hero's Visual.
    static constexpr const char* kSwordGroup = "oneHandSword";
    static constexpr const char* kShieldGroup = "shield";
    static constexpr const char* kGreatSwordGroup = "twoHandSword";

    static void Describe(Fields<HeroLook>&) {}

    void OnStart() override;
    void OnLateFrame() override;

private:
    void Apply();

    Visual* look = nullptr;
};

}  // namespace velmora
