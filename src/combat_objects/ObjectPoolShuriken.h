#pragma once
// The pool of shurikens: a ninja's throws. Filling and lookup are those of every single-list pool
// (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolShuriken final : public ObjectPoolOf<ObjectPoolShuriken> {};

}  // namespace velmora
