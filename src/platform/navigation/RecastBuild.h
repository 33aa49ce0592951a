#pragma once
// Builds one tile of the navigation mesh with Recast: the solids are sampled into columns of
// cells, the tops where a walker fits are kept, shrunk by the walker's radius and turned into
// polygons in Detour's tile format.

#include <string>
#include <vector>

#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/navigation/NavigationSolid.h"

namespace velmora {

class RecastBuild {
public:
    explicit RecastBuild(const NavigationMeshSettings& settings);

    // Side of a tile, distance units.
    float TileWidth() const;
    // Distance units beyond a tile's edges that its build reads: geometry there changes it.
    float BorderWidth() const;

    // Builds tile (tx, tz) of the grid whose tile (0, 0) starts at `origin` (its x and z) from
    // `solids`, all ground before any blocker. `out` gets the tile in Detour's format, or
    // stays empty when nothing there is walkable. False, with `error`, when the build failed.
    bool BuildTile(const Vec3& origin, int tx, int tz, const std::vector<NavigationSolid>& solids,
                   std::vector<unsigned char>& out, std::string& error) const;

private:
    NavigationMeshSettings settings;
    int tileCells;
    int borderCells;
    int walkableRadius;  // cells
    int walkableHeight;  // cells
    int walkableClimb;   // cells
};

}  // namespace velmora
