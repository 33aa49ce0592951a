#include "levels/LevelTypes.h"

#include "levels/ArenaDirector.h"
#include "levels/SmoothFollow.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterLevelTypes() {
    TypeRegistry::Register<SmoothFollow>("SmoothFollow");
    TypeRegistry::Register<ArenaDirector>("ArenaDirector");
}

}  // namespace velmora
