#pragma once
// The level geometry the navigation mesh is built from: the static colliders enabled at the
// moment of the build. Walkable ones are ground; solid ones that block navigation (walls,
// borders, doors) are what the walkers go around. Colliders on objects with a physics body
// (characters, projectiles) never count. Navigation areas on active objects, enabled or not,
// are the ground the mesh is cut along.

#include <vector>

#include "platform/navigation/NavigationFootprint.h"
#include "platform/navigation/NavigationSolid.h"
#include "platform/physics/Bounds.h"

namespace velmora {

class Scene;
class Collider;

class NavigationGeometry {
public:
    // A navigation area where it stands.
    struct Area {
        int serial = 0;
        NavigationFootprint footprint;
    };

    // Reads the scene's colliders and navigation areas as they are now.
    void Gather(const Scene& scene);
    // Reads only the navigation areas again; the colliders stay as last read.
    void GatherAreas(const Scene& scene);
    // The solids whose bounds meet `area` across the ground plane (heights are ignored), all
    // ground before any blocker, into `out` (cleared first).
    void Overlapping(const Bounds& area, std::vector<NavigationSolid>& out) const;
    // The areas whose footprints, grown by `margin`, meet `area` across the ground plane, in
    // scene order, into `out` (cleared first).
    void OverlappingAreas(const Bounds& area, float margin, std::vector<Area>& out) const;
    // The box around all gathered ground; false when there is none.
    bool GroundBounds(Bounds& out) const;

    // The collider's shape in world space, as the physics world sees it.
    static NavigationSolid FromCollider(const Collider& collider, NavigationSolidKind kind);

private:
    std::vector<NavigationSolid> ground;
    std::vector<NavigationSolid> blockers;
    std::vector<Area> areas;
};

}  // namespace velmora
