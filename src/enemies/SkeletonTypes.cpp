/*
 * Pairs three skeleton behaviour classes with their registry names; each string is written
 * separately, so renaming a class leaves it unchanged.
 */
#include "enemies/SkeletonTypes.h"

#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "enemies/SkeletonSpawn.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterSkeletonTypes() {
    TypeRegistry::Register<SkeletonSoldier>("SkeletonSoldier");
    TypeRegistry::Register<SkeletonArcher>("SkeletonArcher");
    TypeRegistry::Register<SkeletonSpawn>("SkeletonSpawn");
}

}  // namespace velmora
