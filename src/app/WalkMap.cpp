/*
 * Turns the scene's static colliders into a flat grid of open and blocked cells and steers a
 * walker around them. Build must run first and again whenever colliders change, since the grid is
 * a snapshot; until it has found something to map, each way counts as open. NextStep is the entry
 * point: it tries the straight line, then snaps both ends to open cells, runs an A* search over
 * the grid and returns a point farther along the path found. That path and the goal it was
 * searched for persist between calls, so most of the state outlives a single query.
 */
#include "app/WalkMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace velmora {
namespace {

// Heights the hero's body covers: a collider wholly below or above lets him pass.
constexpr float kBodyLow = 0.15f;
constexpr float kBodyHigh = 1.7f;
// The grid never grows past this many cells a side (a level is far smaller).
constexpr int kMaxSide = 800;
// A search gives up after this many cells: the goal is then walled in for the driver.
constexpr int kMaxExpanded = 60000;
// How far ahead along the way the driver looks for a corner it can walk to straight.
constexpr std::size_t kLookAhead = 48;

bool IsObstacle(const Collider& c) {
    if (c.isTrigger || c.walkable || !c.IsEnabled() || c.IsDestroyed()) return false;
    if (!c.Object().IsActiveInScene() || !c.IsStatic()) return false;
    const Bounds b = c.GetBounds();
    // Heights are compared in world space, so this presumes ground near y = 0: a kerb with its top
    // at 0.1 or a beam starting at 2.0 lets him pass, a block from 0 to 0.5 does not.
    return b.Min().y < kBodyHigh && b.Max().y > kBodyLow;
}

}  // namespace

void WalkMap::Build(Scene& scene) {
    std::vector<const Collider*> solids;
    bool any = false;
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (Behaviour* b : scene.AllBehaviours()) {
        auto* c = dynamic_cast<Collider*>(b);
        if (!c || c->IsDestroyed() || !c->Object().IsActiveInScene() || c->isTrigger || !c->IsStatic()) continue;
        const Bounds bounds = c->GetBounds();
        lo = glm::min(lo, bounds.Min());
        hi = glm::max(hi, bounds.Max());
        any = true;
        // Tested only after the extent has grown, so walkable floors and disabled colliders widen
        // the grid without blocking any cell.
        if (IsObstacle(*c)) solids.push_back(c);
    }
    // The old path holds cells of the old grid, which mean other places once minX, minZ or width
    // change.
    cells.clear();
    path.clear();
    pathGoal = {-1, -1};
    if (!any) return;
    minX = lo.x - kCell;
    minZ = lo.z - kCell;
    // The origin lies one cell before the lowest edge and the 3 leaves a margin past the highest:
    // a span of 10 gives 20 + 3 = 23 cells. Ground beyond the cap falls outside the grid and so
    // counts as blocked.
    width = std::min(kMaxSide, static_cast<int>(std::ceil((hi.x - lo.x) / kCell)) + 3);
    depth = std::min(kMaxSide, static_cast<int>(std::ceil((hi.z - lo.z) / kCell)) + 3);
    cells.assign(static_cast<std::size_t>(width) * depth, 0);

    for (const Collider* c : solids) {
        const Bounds bounds = c->GetBounds();
        const SceneObject& o = c->Object();
        const Quat rotation = o.Rotation();
        const Vec3 scale = o.WorldScale();
        const Vec3 centre = o.Position() + rotation * (c->center * scale);
        const Vec3 half = c->size * glm::abs(scale) * 0.5f;
        const float round = c->radius * std::max(std::abs(scale.x), std::abs(scale.z));
        // Only cells under the grown bounds are tested, clamped to the grid so that Index stays in
        // range.
        const Cell a = CellOf(bounds.Min() - Vec3(kGirth)), z = CellOf(bounds.Max() + Vec3(kGirth));
        for (int cz = std::max(0, a.z); cz <= std::min(depth - 1, z.z); ++cz)
            for (int cx = std::max(0, a.x); cx <= std::min(width - 1, z.x); ++cx) {
                Vec3 p = CentreOf({cx, cz});
                // Level with the centre, so height adds nothing to the offset that the rotation is
                // undone on.
                p.y = centre.y;
                bool inside = false;
                if (c->shape == ColliderShape::Box) {
                    // In the box's own axes; an upright box is tested exactly, a tilted one by
                    // its footprint.
                    const Vec3 local = glm::conjugate(rotation) * (p - centre);
                    inside = std::abs(local.x) <= half.x + kGirth && std::abs(local.z) <= half.z + kGirth;
                } else {
                    const float r =
                        c->shape == ColliderShape::Sphere
                            ? c->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)})
                            : round;
                    const Vec3 d = p - centre;
                    inside = d.x * d.x + d.z * d.z <= (r + kGirth) * (r + kGirth);
                }
                if (inside) cells[Index({cx, cz})] = 1;
            }
    }
}

WalkMap::Cell WalkMap::CellOf(const Vec3& point) const {
    // Floor, not a plain cast: with minX = -10.5, x = -10.6 gives -0.2, which must become cell -1
    // (outside) and not 0.
    return {static_cast<int>(std::floor((point.x - minX) / kCell)),
            static_cast<int>(std::floor((point.z - minZ) / kCell))};
}

Vec3 WalkMap::CentreOf(Cell cell) const {
    return {minX + (cell.x + 0.5f) * kCell, 0.0f, minZ + (cell.z + 0.5f) * kCell};
}

// Blocked treats cells outside the grid as walls, so without the IsBuilt test an empty map would
// be blocked everywhere.
bool WalkMap::IsBlocked(const Vec3& point) const { return IsBuilt() && Blocked(CellOf(point)); }

bool WalkMap::IsOpen(const Vec3& from, const Vec3& to) const {
    if (!IsBuilt()) return true;
    const Cell start = CellOf(from), end = CellOf(to);
    Vec3 d = to - from;
    d.y = 0.0f;
    const float length = glm::length(d);
    // Samples lie less than half a cell apart: 3 units give 12 + 1 = 13 steps of about 0.23. The
    // added one also keeps the division below valid when both points coincide.
    const int samples = static_cast<int>(length / (kCell * 0.5f)) + 1;
    for (int i = 1; i <= samples; ++i) {
        const Cell c = CellOf(from + d * (static_cast<float>(i) / samples));
        // The ends may touch a wall (the hero leans on it, the goal stands by it).
        if (c == start || c == end) continue;
        if (Blocked(c)) return false;
    }
    return true;
}

WalkMap::Cell WalkMap::NearestOpen(Cell cell) const {
    if (!Blocked(cell)) return cell;
    // Rings grow outward to 8 cells (4 units); within a ring the first open cell in scan order
    // wins, not the closest by distance. If none is open, the blocked cell goes back and FindPath
    // refuses it.
    for (int ring = 1; ring <= 8; ++ring)
        for (int dz = -ring; dz <= ring; ++dz)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const Cell c{cell.x + dx, cell.z + dz};
                if (!Blocked(c)) return c;
            }
    return cell;
}

bool WalkMap::FindPath(Cell start, Cell goal) {
    path.clear();
    if (Blocked(start) || Blocked(goal)) return false;
    const std::size_t n = cells.size();
    cost.assign(n, std::numeric_limits<float>::max());
    cameFrom.assign(n, -1);
    auto heuristic = [&](Cell c) {
        const float dx = static_cast<float>(std::abs(c.x - goal.x)), dz = static_cast<float>(std::abs(c.z - goal.z));
        // The cost of the way on an empty grid, diagonals first: 5 across and 2 down is 5 + 0.83 =
        // 5.83. It never exceeds the real cost, so the goal's cost is final, up to rounding, when
        // it leaves the queue.
        return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[Index(start)] = 0.0f;
    open.push({heuristic(start), Index(start)});
    int expanded = 0;
    while (!open.empty() && expanded < kMaxExpanded) {
        const auto [f, index] = open.top();
        open.pop();
        const Cell c{index % width, index / width};
        if (c == goal) break;
        // A cheaper way to a cell pushes a second entry instead of changing the first; the older
        // one shows a higher cost than the cell now has. The tolerance absorbs float rounding.
        if (f - heuristic(c) > cost[index] + 1e-3f) continue;  // a stale entry
        ++expanded;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const Cell next{c.x + dx, c.z + dz};
                if (Blocked(next)) continue;
                // No cutting a corner between two walls.
                if (dx != 0 && dz != 0 && (Blocked({c.x + dx, c.z}) || Blocked({c.x, c.z + dz}))) continue;
                const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                const int ni = Index(next);
                if (cost[index] + step < cost[ni]) {
                    cost[ni] = cost[index] + step;
                    cameFrom[ni] = index;
                    open.push({cost[ni] + heuristic(next), ni});
                }
            }
    }
    // The start has no predecessor, so a goal equal to it is let through as a path of one cell. A
    // goal reached just before the limit is still accepted, though its path may not be the
    // shortest.
    if (cameFrom[Index(goal)] < 0 && !(start == goal)) return false;
    for (int i = Index(goal); i >= 0; i = cameFrom[i]) {
        path.push_back({i % width, i / width});
        if (i == Index(start)) break;
    }
    std::reverse(path.begin(), path.end());
    return true;
}

Vec3 WalkMap::NextStep(const Vec3& from, const Vec3& to) {
    if (!IsBuilt() || IsOpen(from, to)) return to;
    const Cell start = NearestOpen(CellOf(from));
    const Cell goal = NearestOpen(CellOf(to));
    // Keep the last way while the goal stays near its end and the hero near the way.
    auto near = [](Cell a, Cell b, int cells) { return std::abs(a.x - b.x) <= cells && std::abs(a.z - b.z) <= cells; };
    std::size_t onPath = path.size();
    // The last match wins, so he joins the path as far along as he can; path.size() stays as the
    // mark for having left it.
    for (std::size_t i = 0; i < path.size(); ++i)
        if (near(path[i], start, 1)) onPath = i;
    // Drift is measured from the goal of the last search, so small moves add up until they pass 2
    // cells and force a new one. A failed search leaves the path empty, so the next call that
    // needs a way searches again.
    if (path.empty() || !near(goal, pathGoal, 2) || onPath == path.size()) {
        pathGoal = goal;
        if (!FindPath(start, goal)) return to;
        onPath = 0;
    }
    // The farthest cell ahead that the hero can walk to in a straight line.
    Vec3 step = CentreOf(path[std::min(onPath + 1, path.size() - 1)]);
    // Stops at the first cell out of straight reach, even if a later one would be visible. If the
    // very next cell fails, it remains the step.
    for (std::size_t i = onPath + 1; i < path.size() && i <= onPath + kLookAhead; ++i) {
        const Vec3 c = CentreOf(path[i]);
        if (!IsOpen(from, c)) break;
        step = c;
    }
    if (onPath + kLookAhead >= path.size() - 1 && IsOpen(from, to)) return to;
    return step;
}

}  // namespace velmora
