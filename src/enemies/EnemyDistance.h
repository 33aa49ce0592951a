#pragma once
// How every enemy kind measures its ranges: sight (`aggroDist`), attack (`attackRadius`) and
// roll-through to the target or the hero, and the bee its lunge. All of them are straight-line
// distances in three dimensions between the two objects' positions, and "within R" includes R.
// (Turning is another matter: the bat faces its target at its own height.)

#include "platform/scene/SceneObject.h"

namespace velmora {

// Distance units between the positions of `a` and `b`.
inline float DistanceBetween(const SceneObject& a, const SceneObject& b) {
    return glm::distance(a.Position(), b.Position());
}

}  // namespace velmora
