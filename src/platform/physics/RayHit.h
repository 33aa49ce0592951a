#pragma once
// What a physics ray cast met first.

#include "platform/scene/Placement.h"

namespace velmora {

class Collider;
class SceneObject;

struct RayHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};      // of the surface at the point, facing the ray
    float distance = 0.0f;  // from the ray's origin, in distance units
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's own object
};

}  // namespace velmora
