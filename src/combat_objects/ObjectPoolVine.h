#pragma once
// The pool of vine strikes: a treant's ranged attack. Filling and lookup are those of every
// single-list pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolVine final : public ObjectPoolOf<ObjectPoolVine> {};

}  // namespace velmora
