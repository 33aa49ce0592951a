/*
 * Binds eight behaviour classes to the string keys by which scene data refers to them; the
 * projectiles and pools are bound separately, in RegisterPoolTypes.
 */
#include "combat_objects/CombatObjectTypes.h"

#include "combat_objects/DestroyOverTime.h"
#include "combat_objects/DoorOpen.h"
#include "combat_objects/FloorTrap.h"
#include "combat_objects/ObjectFallingDown.h"
#include "combat_objects/SetActiveOffStart.h"
#include "combat_objects/SetActiveOnStay.h"
#include "combat_objects/SetActiveOnTrigger.h"
#include "combat_objects/SetInactiveOverTime.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterCombatObjectTypes() {
    // The key is a literal, independent of the class name: renaming the class leaves it valid,
    // while changing the literal breaks scenes that still use it.
    TypeRegistry::Register<FloorTrap>("FloorTrap");
    TypeRegistry::Register<ObjectFallingDown>("ObjectFallingDown");
    TypeRegistry::Register<DoorOpen>("DoorOpen");
    TypeRegistry::Register<DestroyOverTime>("DestroyOverTime");
    TypeRegistry::Register<SetInactiveOverTime>("SetInactiveOverTime");
    TypeRegistry::Register<SetActiveOffStart>("SetActiveOffStart");
    TypeRegistry::Register<SetActiveOnStay>("SetActiveOnStay");
    TypeRegistry::Register<SetActiveOnTrigger>("SetActiveOnTrigger");
}

}  // namespace velmora
