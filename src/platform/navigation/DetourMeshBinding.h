#pragma once
// The tiled navigation mesh on Detour: its tiles, the costs of its areas, and the nearest-point
// queries on it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Placement.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace velmora {

class DetourMeshBinding {
public:
    // Tiles a mesh holds (a level 460 units square at the default tile size), and polygons a
    // tile holds: together they leave Detour's 32-bit references 10 bits of salt.
    static constexpr int kMaxTiles = 1 << 12;
    static constexpr int kMaxPolygonsPerTile = 1 << 10;

    DetourMeshBinding();
    ~DetourMeshBinding();
    DetourMeshBinding(const DetourMeshBinding&) = delete;
    DetourMeshBinding& operator=(const DetourMeshBinding&) = delete;

    // An empty mesh of square tiles `tileWidth` wide, tile (0, 0) starting at `origin`.
    bool Init(const Vec3& origin, float tileWidth, std::string& error);
    // Puts the tile built at (tx, tz) in place of the one there; empty `data` leaves no tile.
    bool SetTile(int tx, int tz, const std::vector<unsigned char>& data, std::string& error);
    // Polygons over all tiles.
    int PolygonCount() const;

    // What a distance unit across polygons of `area` counts for in path searches (1 for plain
    // ground).
    void SetAreaCost(unsigned char area, float cost);
    float AreaCost(unsigned char area) const;
    // The area number of `polygon`; 0 for none.
    unsigned char PolygonArea(std::uint64_t polygon) const;
    // Gives each polygon of tile (tx, tz) that a mark covered when the tile was built the area
    // `areaAt` answers for the middle of the polygon (its x and z).
    void SetMarkedAreas(int tx, int tz, const std::function<unsigned char(float x, float z)>& areaAt);
    // The polygon costs more than plain ground.
    bool IsCostly(std::uint64_t polygon) const;

    // The point of the mesh nearest to `point` within the box of `halfExtents` around it, and
    // its polygon; false when there is none there. `plainOnly` looks only at polygons that
    // cost no more than plain ground.
    bool NearestPoint(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh, std::uint64_t& polygon,
                      bool plainOnly = false) const;

    dtNavMesh* Mesh() { return mesh; }
    dtNavMeshQuery* Query() { return query; }
    const dtQueryFilter& Filter() const;

private:
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter* filter = nullptr;
    dtQueryFilter* plainFilter = nullptr;  // keeps off costly polygons
};

}  // namespace velmora
