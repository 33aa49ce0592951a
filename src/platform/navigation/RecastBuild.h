#pragma once
// Builds one tile of the navigation mesh with Recast: the solids are sampled into columns of
// cells, the tops where a walker fits are kept, shrunk by the walker's radius, marked where
// navigation areas lie and turned into polygons in Detour's tile format.

#include <string>
#include <vector>

#include "platform/navigation/NavigationMark.h"
#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/navigation/NavigationSolid.h"

namespace velmora {

class RecastBuild {
public:
    // Polygon flags: every walkable polygon has kWalkFlag; those a mark covered also have
    // kMarkedFlag, whatever area number they carry since. Navigation gives marked polygons
    // kCostlyFlag while they cost more than plain ground.
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kMarkedFlag = 2;
    static constexpr unsigned short kCostlyFlag = 4;
    // Polygon area numbers: plain ground, and the numbers marks and costs may use.
    static constexpr unsigned char kPlainArea = 63;
    static constexpr unsigned char kFirstMarkArea = 1;
    static constexpr unsigned char kLastMarkArea = 62;

    explicit RecastBuild(const NavigationMeshSettings& settings);

    // Side of a tile, distance units.
    float TileWidth() const;
    // Distance units beyond a tile's edges that its build reads: geometry there changes it.
    float BorderWidth() const;

    // Builds tile (tx, tz) of the grid whose tile (0, 0) starts at `origin` (its x and z) from
    // `solids`, all ground before any blocker, with the walkable ground inside each of `marks`
    // given its area number (a later mark wins where they overlap). `out` gets the tile in
    // Detour's format, or stays empty when nothing there is walkable. False, with `error`,
    // when the build failed.
    bool BuildTile(const Vec3& origin, int tx, int tz, const std::vector<NavigationSolid>& solids,
                   const std::vector<NavigationMark>& marks, std::vector<unsigned char>& out, std::string& error) const;

private:
    NavigationMeshSettings settings;
    int tileCells;
    int borderCells;
    int walkableRadius;  // cells
    int walkableHeight;  // cells
    int walkableClimb;   // cells
};

}  // namespace velmora
