#pragma once
// The ground as the autoplay driver knows it from the screen: a grid over the scene's floor
// that marks where walls, fences, rocks and the level's borders stand (the static solid
// colliders, grown by the hero's girth), and the shortest way around them. It only reads the
// scene.

#include <cstdint>
#include <vector>

#include "platform/scene/Placement.h"

namespace velmora {

class Scene;

class WalkMap {
public:
    // Side of one cell, distance units.
    static constexpr float kCell = 0.5f;
    // How far the hero's body reaches from his centre, with a little room to spare.
    static constexpr float kGirth = 0.5f;

    // Marks the cells of the colliders enabled now.
    void Build(Scene& scene);
    bool IsBuilt() const { return !cells.empty(); }

    // The first point to walk toward on the way from `from` to `to`: `to` itself when the way
    // is open, else a corner of the shortest way round. When no way is known (the goal is
    // walled in), the goal itself.
    Vec3 NextStep(const Vec3& from, const Vec3& to);
    // Nothing stands on the straight line between the two points.
    bool IsOpen(const Vec3& from, const Vec3& to) const;
    bool IsBlocked(const Vec3& point) const;

private:
    struct Cell {
        int x = 0, z = 0;
        bool operator==(const Cell&) const = default;
    };
    Cell CellOf(const Vec3& point) const;
    Vec3 CentreOf(Cell cell) const;
    bool Inside(Cell cell) const { return cell.x >= 0 && cell.z >= 0 && cell.x < width && cell.z < depth; }
    bool Blocked(Cell cell) const { return !Inside(cell) || cells[Index(cell)] != 0; }
    int Index(Cell cell) const { return cell.z * width + cell.x; }
    // The open cell nearest to `cell` within a few rings, or `cell` itself.
    Cell NearestOpen(Cell cell) const;
    bool FindPath(Cell start, Cell goal);

    float minX = 0.0f, minZ = 0.0f;
    int width = 0, depth = 0;
    std::vector<std::uint8_t> cells;
    // The last way found, as cells from the start to the goal, kept while the goal stays.
    std::vector<Cell> path;
    Cell pathGoal{-1, -1};
    // Scratch of the search, kept to allocate once.
    std::vector<float> cost;
    std::vector<int> cameFrom;
};

}  // namespace velmora
