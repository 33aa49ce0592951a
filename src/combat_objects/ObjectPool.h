#pragma once
// The general pool: the third boss's volleys. Filling and lookup are those of every single-list
// pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPool final : public ObjectPoolOf<ObjectPool> {};

}  // namespace velmora
