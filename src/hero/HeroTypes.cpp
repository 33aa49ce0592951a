/*
 * Pairs five hero behaviour classes, HeroLook among them, with their registry names. Each string
 * is written separately from its class, so renaming the class does not change the name it is
 * registered under.
 */
#include "hero/HeroTypes.h"

#include "hero/AnimationDurationChecker.h"
#include "hero/HeroLook.h"
#include "hero/PlayerAttackSpawner.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterHeroTypes() {
    TypeRegistry::Register<PlayerController>("PlayerController");
    TypeRegistry::Register<PlayerStatus>("PlayerStatus");
    TypeRegistry::Register<PlayerAttackSpawner>("PlayerAttackSpawner");
    TypeRegistry::Register<AnimationDurationChecker>("AnimationDurationChecker");
    TypeRegistry::Register<HeroLook>("HeroLook");
}

}  // namespace velmora
