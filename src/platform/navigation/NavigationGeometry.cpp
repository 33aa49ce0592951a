/*
 * Takes a snapshot of the scene's static colliders and navigation areas, then answers which of
 * them meet a given box across the ground. Gather fills the ground and blocker lists and ends by
 * calling GatherAreas, which can also run alone to refresh the areas. The queries read these lists
 * and not the scene, so later changes show only after another gather.
 */
#include "platform/navigation/NavigationGeometry.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace velmora {
namespace {

bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

bool MeetAcross(const Bounds& a, const Bounds& b) {
    const Vec3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
    // Boxes that merely touch count as meeting, so a solid ending exactly on the queried edge is
    // included.
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.z <= bmax.z && bmin.z <= amax.z;
}

}  // namespace

void NavigationGeometry::Gather(const Scene& scene) {
    ground.clear();
    blockers.clear();
    for (Behaviour* b : scene.AllBehaviours()) {
        const auto* collider = dynamic_cast<const Collider*>(b);
        if (!collider || !collider->IsActiveAndEnabled() || !collider->IsStatic()) continue;
        const bool isGround = collider->walkable;
        // Walkable wins over the other flags: a walkable trigger is still ground, while a trigger
        // that is not walkable is dropped even if it blocks navigation.
        if (!isGround && (collider->isTrigger || !collider->blocksNavigation)) continue;
        const NavigationSolid solid =
            FromCollider(*collider, isGround ? NavigationSolidKind::Ground : NavigationSolidKind::Blocker);
        // A NaN would fail the comparisons in MeetAcross, and an infinite size would stretch
        // GroundBounds without limit.
        if (!Finite(solid.bounds)) {
            Log::Error("collider on '" + collider->Object().Path() +
                       "' has no finite placement or size; the navigation mesh leaves it out");
            continue;
        }
        (isGround ? ground : blockers).push_back(solid);
    }
    GatherAreas(scene);
}

void NavigationGeometry::GatherAreas(const Scene& scene) {
    areas.clear();
    for (Behaviour* b : scene.AllBehaviours()) {
        const auto* area = dynamic_cast<const NavigationArea*>(b);
        // This asks about the object, not the area's own enabled state, so a disabled area on an
        // active object is kept.
        if (!area || !area->Object().IsActiveInScene()) continue;
        const NavigationFootprint footprint = area->Footprint();
        if (!Finite(footprint.WorldBounds())) {
            Log::Error("navigation area on '" + area->Object().Path() +
                       "' has no finite placement or size; the navigation mesh leaves it out");
            continue;
        }
        areas.push_back({area->Serial(), footprint});
    }
}

void NavigationGeometry::Overlapping(const Bounds& area, std::vector<NavigationSolid>& out) const {
    out.clear();
    for (const NavigationSolid& s : ground)
        if (MeetAcross(s.bounds, area)) out.push_back(s);
    // Blockers follow all ground because the tile build adds solids in list order and needs the
    // ground in place first.
    for (const NavigationSolid& s : blockers)
        if (MeetAcross(s.bounds, area)) out.push_back(s);
}

void NavigationGeometry::OverlappingAreas(const Bounds& area, float margin, std::vector<Area>& out) const {
    out.clear();
    for (const Area& a : areas)
        if (MeetAcross(a.footprint.Grown(margin).WorldBounds(), area)) out.push_back(a);
}

bool NavigationGeometry::GroundBounds(Bounds& out) const {
    // The box below starts from the first ground solid, so an empty list must return here, leaving
    // out untouched.
    if (ground.empty()) return false;
    Vec3 lo = ground.front().bounds.Min(), hi = ground.front().bounds.Max();
    for (const NavigationSolid& s : ground) {
        lo = glm::min(lo, s.bounds.Min());
        hi = glm::max(hi, s.bounds.Max());
    }
    out = Bounds::FromMinMax(lo, hi);
    return true;
}

NavigationSolid NavigationGeometry::FromCollider(const Collider& collider, NavigationSolidKind kind) {
    // The solid works out its bounds from this shape once, at construction.
    return NavigationSolid(WorldShape::Of(collider), kind);
}

}  // namespace velmora
