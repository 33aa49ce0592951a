/*
 * Registers the camera follower, the arena director and three level scripts with the type
 * registry, each under a text equal to its class name; it keeps no state here.
 */
#include "levels/LevelTypes.h"

#include "levels/ArenaDirector.h"
#include "levels/Level1Script.h"
#include "levels/Level2Script.h"
#include "levels/Level3Script.h"
#include "levels/SmoothFollow.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterLevelTypes() {
    TypeRegistry::Register<SmoothFollow>("SmoothFollow");
    TypeRegistry::Register<ArenaDirector>("ArenaDirector");
    TypeRegistry::Register<Level1Script>("Level1Script");
    TypeRegistry::Register<Level2Script>("Level2Script");
    TypeRegistry::Register<Level3Script>("Level3Script");
}

}  // namespace velmora
