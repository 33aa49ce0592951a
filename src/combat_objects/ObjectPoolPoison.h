#pragma once
// The pool of poison areas, left by dying spiderlings. Filling and lookup are those of every
// single-list pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolPoison final : public ObjectPoolOf<ObjectPoolPoison> {};

}  // namespace velmora
