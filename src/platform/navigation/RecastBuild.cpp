#include "platform/navigation/RecastBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace velmora {
namespace {

// Recast's parts, freed by their own functions.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

static_assert(RecastBuild::kPlainArea == RC_WALKABLE_AREA, "plain ground is Recast's walkable area");
static_assert(RecastBuild::kFirstMarkArea > RC_NULL_AREA && RecastBuild::kLastMarkArea < RC_WALKABLE_AREA,
              "marks lie between Recast's null and walkable areas");
// Cell counts within this fraction of a whole number are that number (bottoms, and the
// walker's size in cells).
constexpr float kCellSnap = 1e-3f;
// Fewest cells an island keeps (smaller ones are dropped unless they reach a tile's edge).
constexpr int kMinRegionCells = 8 * 8;
// Watershed regions smaller than this many cells join a neighbour of the same area.
constexpr int kMergeRegionCells = 20 * 20;
// Longest polygon edge along walls (distance units), and how far, in cells, the mesh's edges
// may stray from the cells' outline: little, or they cut into the walkers' clearance.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kMaxSimplificationError = 0.5f;

// A whole number of cells, for values that may be far outside any heightfield (an int could
// not hold them).
int Cells(float value) { return static_cast<int>(std::clamp(value, -1e8f, 1e8f)); }

bool Fail(const char* step, int tx, int tz, std::string& error) {
    error = std::string(step) + " failed for navigation tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")";
    return false;
}

}  // namespace

RecastBuild::RecastBuild(const NavigationMeshSettings& s)
    : settings(s), tileCells(s.TileCells()),
      walkableRadius(static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kCellSnap))),
      walkableHeight(static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kCellSnap))),
      walkableClimb(static_cast<int>(std::floor(s.agentClimb / s.cellHeight + kCellSnap))) {
    // A tile reads a few cells past its edges so that erosion and regions meet their
    // neighbours' seamlessly.
    borderCells = walkableRadius + 3;
}

float RecastBuild::TileWidth() const { return static_cast<float>(tileCells) * settings.cellSize; }

float RecastBuild::BorderWidth() const { return static_cast<float>(borderCells) * settings.cellSize; }

bool RecastBuild::BuildTile(const Vec3& origin, int tx, int tz, const std::vector<NavigationSolid>& solids,
                            const std::vector<NavigationMark>& marks, std::vector<unsigned char>& out,
                            std::string& error) const {
    out.clear();
    if (std::none_of(solids.begin(), solids.end(),
                     [](const NavigationSolid& s) { return s.kind == NavigationSolidKind::Ground; }))
        return true;

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.maxSlope;
    cfg.walkableHeight = walkableHeight;
    cfg.walkableClimb = walkableClimb;
    cfg.walkableRadius = walkableRadius;
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = tileCells;
    cfg.borderSize = borderCells;
    cfg.width = cfg.height = tileCells + 2 * borderCells;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;

    const float tileWidth = TileWidth();
    const float minX = origin.x + static_cast<float>(tx) * tileWidth;
    const float minZ = origin.z + static_cast<float>(tz) * tileWidth;
    cfg.bmin[0] = minX - BorderWidth();
    cfg.bmin[2] = minZ - BorderWidth();
    cfg.bmax[0] = minX + tileWidth + BorderWidth();
    cfg.bmax[2] = minZ + tileWidth + BorderWidth();

    // Heights: from below the lowest solid to a walker's height above the highest, counted in
    // whole cells of world height. Very deep solids are cut at the bottom.
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (const NavigationSolid& s : solids) {
        low = std::min(low, s.bounds.Min().y);
        high = std::max(high, s.bounds.Max().y);
    }
    const int topCell = Cells(std::ceil((high + settings.agentHeight) / ch)) + 1;
    const int maxCells = RC_SPAN_MAX_HEIGHT - 2;
    const int bottomCell = std::max(Cells(std::floor(low / ch)) - 1, topCell - maxCells);
    cfg.bmin[1] = static_cast<float>(bottomCell) * ch;
    cfg.bmax[1] = static_cast<float>(topCell) * ch;

    rcContext ctx(false);
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
        return Fail("heightfield", tx, tz, error);

    // Each solid fills its columns. Ground comes first; a blocker's cells merge with the ground
    // under them and, standing above it, make it unwalkable. A blocker takes every cell it
    // reaches into: it is grown across by (a hair under) half a cell and sampled at cell
    // centres, so a wall thinner than a cell still blocks, and one ending on a cell's edge
    // leaves that cell alone. A turned wall may leave cells touching only at corners; the
    // shrinking by the walkers' radius closes those.
    const float walkableUp = std::cos(glm::radians(settings.maxSlope));
    const float cellMargin = cs * 0.499f;
    for (const NavigationSolid& original : solids) {
        const bool isGround = original.kind == NavigationSolidKind::Ground;
        const NavigationSolid s = isGround ? original : original.GrownAcross(cellMargin);
        const Vec3 smin = s.bounds.Min(), smax = s.bounds.Max();
        const int x0 = std::max(0, Cells(std::floor((smin.x - cfg.bmin[0]) / cs)));
        const int x1 = std::min(cfg.width - 1, Cells(std::floor((smax.x - cfg.bmin[0]) / cs)));
        const int z0 = std::max(0, Cells(std::floor((smin.z - cfg.bmin[2]) / cs)));
        const int z1 = std::min(cfg.height - 1, Cells(std::floor((smax.z - cfg.bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const float px = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cs;
                const float pz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cs;
                float bottom, top, up;
                if (!s.Column(px, pz, bottom, top, up)) continue;
                const float b = bottom / ch - static_cast<float>(bottomCell);
                const float t = top / ch - static_cast<float>(bottomCell);
                if (t < 0.0f || b > static_cast<float>(topCell - bottomCell)) continue;
                int lo = std::clamp(Cells(std::floor(b + kCellSnap)), 0, RC_SPAN_MAX_HEIGHT - 1);
                // Tops round to the nearest cell: heights on the mesh are true to half a cell.
                int hi = std::clamp(Cells(std::round(t)), 0, RC_SPAN_MAX_HEIGHT);
                if (hi <= lo) hi = lo + 1;
                const unsigned char area = isGround && up >= walkableUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
                // Ground tops within a step of each other merge walkable; a blocker's top is
                // walkable only where it is buried in the ground.
                const int mergeCells = isGround ? walkableClimb : 0;
                if (!rcAddSpan(&ctx, *hf, x, z, static_cast<unsigned short>(lo), static_cast<unsigned short>(hi), area,
                               mergeCells))
                    return Fail("adding cells", tx, tz, error);
            }
        }
    }

    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf))
        return Fail("compact heightfield", tx, tz, error);
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return Fail("erosion", tx, tz, error);
    // Marks after the erosion, so that walls still shrink the ground under them. Ground just
    // below a mark's bottom (within a step) counts as under it.
    for (const NavigationMark& mark : marks) {
        Vec2 corners[4];
        mark.footprint.Corners(corners);
        float verts[4 * 3];
        for (int i = 0; i < 4; ++i) {
            verts[3 * i] = corners[i].x;
            verts[3 * i + 1] = mark.footprint.bottom;
            verts[3 * i + 2] = corners[i].y;
        }
        rcMarkConvexPolyArea(&ctx, verts, 4, mark.footprint.bottom - settings.agentClimb, mark.footprint.top, mark.area,
                             *chf);
    }
    // Layer regions: about a third faster than watershed on small tiles, with polygons as good.
    // But they join neighbouring ground whatever its area, which would lose the marks' edges:
    // a tile with marks is cut into watershed regions, which keep areas apart.
    if (marks.empty()) {
        if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return Fail("regions", tx, tz, error);
    } else {
        if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field", tx, tz, error);
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return Fail("regions", tx, tz, error);
    }

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail("contours", tx, tz, error);
    if (contours->nconts == 0) return true;

    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Fail("polygons", tx, tz, error);
    if (mesh->npolys == 0) return true;
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("detail heights", tx, tz, error);

    for (int i = 0; i < mesh->npolys; ++i) {
        const unsigned char area = mesh->areas[i];
        mesh->flags[i] = area == RC_NULL_AREA ? 0 : kWalkFlag | (area != RC_WALKABLE_AREA ? kMarkedFlag : 0);
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("tile data", tx, tz, error);
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace velmora
