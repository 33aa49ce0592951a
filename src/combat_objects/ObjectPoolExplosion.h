#pragma once
// The pool of explosions: the first boss's spell. Filling and lookup are those of every single-
// list pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolExplosion final : public ObjectPoolOf<ObjectPoolExplosion> {};

}  // namespace velmora
