#pragma once
// The pool of arrow strikes: a skeleton archer's shots. Filling and lookup are those of every
// single-list pool (ObjectPoolOf); a class of its own gives it a SharedInstance of its own.

#include "combat_objects/ObjectPoolOf.h"

namespace velmora {

class ObjectPoolArrow final : public ObjectPoolOf<ObjectPoolArrow> {};

}  // namespace velmora
