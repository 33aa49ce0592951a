#pragma once
// The pool of fireballs: a ranged goblin's shots. Filling and lookup are those of every single-
// list pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolFireball final : public ObjectPoolOf<ObjectPoolFireball> {};

}  // namespace velmora
