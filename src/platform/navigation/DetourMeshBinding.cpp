/*
 * Owns one Detour mesh, the query that searches it and two filters, and keeps the polygons' costs
 * in step with the mesh. Init makes the mesh empty, SetTile swaps tiles in and out, and
 * SetMarkedAreas then writes area numbers and the costly flag onto the polygons that carry the
 * marked flag. That flag is worked out from the costs held in `filter`, so a cost has to be set
 * before the polygons using it are marked. NearestPoint, IsCostly and PolygonArea read the result,
 * the first through either filter.
 */
#include "platform/navigation/DetourMeshBinding.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include "platform/navigation/RecastBuild.h"

namespace velmora {
namespace {

static_assert(sizeof(dtPolyRef) <= sizeof(std::uint64_t), "polygon references fit in 64 bits");

constexpr int kQueryNodes = 2048;

}  // namespace

DetourMeshBinding::DetourMeshBinding() : filter(new dtQueryFilter), plainFilter(new dtQueryFilter) {
    // Detour's filter turns down a polygon with any excluded flag, so plain-only searches follow
    // whatever SetMarkedAreas wrote last.
    plainFilter->setExcludeFlags(RecastBuild::kCostlyFlag);
}

DetourMeshBinding::~DetourMeshBinding() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    delete filter;
    delete plainFilter;
}

bool DetourMeshBinding::Init(const Vec3& origin, float tileWidth, std::string& error) {
    // Init may run again on a live mesh. The filters are left alone, so area costs set earlier
    // still hold for the new mesh.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = dtAllocNavMesh();
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = tileWidth;
    params.tileHeight = tileWidth;
    // With 32-bit references Detour needs at least 10 bits of salt: 32 - 12 tile bits - 10 polygon
    // bits leaves exactly 10, so raising either limit makes init fail.
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolygonsPerTile;
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        mesh = nullptr;
        error = "the navigation mesh could not be set up";
        return false;
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        dtFreeNavMeshQuery(query);
        query = nullptr;
        error = "the navigation mesh query could not be set up";
        return false;
    }
    return true;
}

bool DetourMeshBinding::SetTile(int tx, int tz, const std::vector<unsigned char>& data, std::string& error) {
    if (!mesh) {
        error = "no navigation mesh";
        return false;
    }
    // The old tile goes before the new data is looked at, since Detour refuses a second tile in
    // the same place. Any failure below therefore leaves a hole, not the old tile.
    if (const dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(old, nullptr, nullptr);
    if (data.empty()) return true;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(data.data());
    // A polygon's index has to fit the bits its reference keeps for it.
    if (header->polyCount > kMaxPolygonsPerTile) {
        error = "navigation tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") has " +
                std::to_string(header->polyCount) + " polygons, more than " + std::to_string(kMaxPolygonsPerTile) +
                "; use a smaller tileSize";
        return false;
    }
    // DT_TILE_FREE_DATA hands the copy to the mesh, which frees it with dtFree, so it must come
    // from dtAlloc and not from the caller's vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) {
        error = "out of memory for a navigation tile";
        return false;
    }
    std::memcpy(copy, data.data(), data.size());
    const dtStatus status = mesh->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
        // A tile that was not added stays ours to free.
        dtFree(copy);
        error = "navigation tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") not added" +
                ((status & DT_OUT_OF_MEMORY) ? ": more tiles than the mesh holds" : "");
        return false;
    }
    return true;
}

int DetourMeshBinding::PolygonCount() const {
    if (!mesh) return 0;
    const dtNavMesh& m = *mesh;
    int count = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool DetourMeshBinding::NearestPoint(const Vec3& point, const Vec3& halfExtents, Vec3& onMesh, std::uint64_t& polygon,
                                     bool plainOnly) const {
    if (!query) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success with reference 0 when the box holds no polygon, so both are checked.
    // The outputs stay untouched on false.
    if (dtStatusFailed(query->findNearestPoly(center, extents, plainOnly ? plainFilter : filter, &ref, nearest)) ||
        ref == 0)
        return false;
    onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
    polygon = ref;
    return true;
}

const dtQueryFilter& DetourMeshBinding::Filter() const { return *filter; }

void DetourMeshBinding::SetAreaCost(unsigned char area, float cost) { filter->setAreaCost(area, cost); }

float DetourMeshBinding::AreaCost(unsigned char area) const { return filter->getAreaCost(area); }

unsigned char DetourMeshBinding::PolygonArea(std::uint64_t polygon) const {
    unsigned char area = 0;
    if (!mesh || dtStatusFailed(mesh->getPolyArea(static_cast<dtPolyRef>(polygon), &area))) return 0;
    return area;
}

void DetourMeshBinding::SetMarkedAreas(int tx, int tz, const std::function<unsigned char(float x, float z)>& areaAt) {
    if (!mesh) return;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTileAt(tx, tz, 0);
    if (!tile || !tile->header) return;
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // The marked flag survives repricing, so the same polygons can be priced again without
        // building the tile.
        if (!(poly.flags & RecastBuild::kMarkedFlag) || poly.vertCount == 0) continue;
        float x = 0.0f, z = 0.0f;
        for (int v = 0; v < poly.vertCount; ++v) {
            x += tile->verts[3 * poly.verts[v]];
            z += tile->verts[3 * poly.verts[v] + 2];
        }
        const float n = static_cast<float>(poly.vertCount);
        const unsigned char area = areaAt(x / n, z / n);
        // A reference is the tile's base with the polygon's index in the low bits.
        const dtPolyRef ref = base | static_cast<dtPolyRef>(i);
        if (area != poly.getArea()) mesh->setPolyArea(ref, area);
        const unsigned short costly = filter->getAreaCost(area) > 1.0f ? RecastBuild::kCostlyFlag : 0;
        // Only the costly bit changes: a price going from 3 to 1 clears it, and `plainFilter`
        // accepts the polygon again.
        const unsigned short flags = static_cast<unsigned short>((poly.flags & ~RecastBuild::kCostlyFlag) | costly);
        if (flags != poly.flags) mesh->setPolyFlags(ref, flags);
    }
}

bool DetourMeshBinding::IsCostly(std::uint64_t polygon) const {
    unsigned short flags = 0;
    if (!mesh || dtStatusFailed(mesh->getPolyFlags(static_cast<dtPolyRef>(polygon), &flags))) return false;
    return (flags & RecastBuild::kCostlyFlag) != 0;
}

}  // namespace velmora
