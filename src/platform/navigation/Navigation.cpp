/*
 * Builds a scene's navigation mesh when it is first needed, rebuilds single tiles, prices costly
 * areas and drives the agents through the crowd. AfterRoutines is the frame: area changes are
 * applied first, then setters steer, agents prepare, the crowd advances and agents take up the
 * result. Areas act in two stages: a tile build cuts their outline into the polygons under a
 * number taken from their serial, and ApplyAreaCosts then replaces that number with one standing
 * for the cost, so a new price needs no new tile. `built` says a build was tried, `ready` that
 * mesh and crowd can be used. Point searches keep their last answers, which every tile build
 * drops.
 */
#include "platform/navigation/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/Scene.h"

namespace velmora {
namespace {

constexpr int kFirstCrowdCapacity = 32;
// Fresh plans per frame for agents whose path still leads to their moving destination.
constexpr int kFreshPlansPerFrame = 4;
// A rescan wider than this many tiles is taken for a mistake.
constexpr long kMaxRescanTiles = 4096;
// The nearest-point search starts in this box around the point (scaled by the agent's size)
// and grows fourfold, this many times, before it gives up.
constexpr int kNearestSearchSteps = 7;
// A destination on costly ground looks this many ever wider steps (as far as a few units)
// for plain ground.
constexpr int kPlainSearchSteps = 2;

// `tx` fills the upper 32 bits and `tz` the lower. Going through uint32 keeps a negative `tz` from
// spreading its sign over `tx`: (1, -1) gives 0x1FFFFFFFF.
std::int64_t TileKey(int tx, int tz) {
    return (static_cast<std::int64_t>(tx) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(tz));
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Area numbers that marks and costs may use.
constexpr int kMarkAreas = RecastBuild::kLastMarkArea - RecastBuild::kFirstMarkArea + 1;

// The number a tile build marks an area's cut with: neighbouring areas differ (but for one in
// every so many), so that each keeps its own polygons.
unsigned char MarkArea(int serial) {
    return static_cast<unsigned char>(RecastBuild::kFirstMarkArea + serial % kMarkAreas);
}

}  // namespace

Navigation::Navigation(Scene& s) : scene(s) {}

Navigation::~Navigation() {
    // Agents leave before their scene's systems go; any still here just forget their slot.
    for (NavigationAgent* agent : agents) {
        agent->ForgetSlot();
        agent->navigation = nullptr;
    }
    for (NavigationArea* area : areas) area->navigation = nullptr;
}

void Navigation::Rescan(Scene& scene, const Bounds& bounds) { scene.System<Navigation>().RescanBounds(bounds); }

// Settings count as a whole: one bad value puts all of them back to the defaults.
NavigationMeshSettings Navigation::ReadSettings() const {
    const NavigationSettings* found = scene.FindObjectOfType<NavigationSettings>();
    if (!found) return {};
    const NavigationMeshSettings values = found->Values();
    std::string error;
    if (values.Check(error)) return values;
    Log::Error("navigation settings on '" + found->Object().Path() + "': " + error + "; the defaults are used");
    return {};
}

// Sets up everything afresh: settings, builder, colliders, mesh, crowd, then the tiles. `built` is
// set before anything can fail, so a failed build is not tried again every frame; `ready` turns
// true only once both mesh and crowd stand.
void Navigation::Build() {
    const auto start = std::chrono::steady_clock::now();
    built = true;
    ready = false;
    lastNearest.known = false;
    lastPlain.known = false;
    for (NavigationAgent* agent : agents) agent->ForgetSlot();  // the crowd is set up afresh
    settings = ReadSettings();
    // TileOf and BuildTile take the tile and border widths from the builder, so it must exist
    // before either runs.
    builder.emplace(settings);
    geometry.Gather(scene);
    tileCuts.clear();

    Bounds ground;
    const bool hasGround = geometry.GroundBounds(ground);
    // Tiles line up with the cells of the lowest corner of the ground.
    const float cs = settings.cellSize;
    // With cells of 0.3 and a lowest x of 1.0, the origin's x is floor(3.33) * 0.3 = 0.9.
    origin =
        hasGround ? Vec3(std::floor(ground.Min().x / cs) * cs, 0.0f, std::floor(ground.Min().z / cs) * cs) : Vec3(0.0f);
    std::string error;
    if (!mesh.Init(origin, builder->TileWidth(), error)) {
        Log::Error(error);
        return;
    }
    const int capacity = std::max<int>(kFirstCrowdCapacity, static_cast<int>(agents.size()));
    if (!crowd.Init(capacity, settings.agentRadius, mesh)) {
        Log::Error("the navigation crowd could not be set up");
        return;
    }
    // Set before the tiles are built: a tile that fails is logged and left empty, and navigation
    // goes on with the others.
    ready = true;

    int tiles = 0;
    if (hasGround) {
        int tx1, tz1;
        TileOf(ground.Max(), tx1, tz1);
        // The origin is the lowest corner, so tiles count from 0. A last tile of (63, 63) wants 64
        // * 64 = 4096 tiles, which just fits; (64, 63) wants 4160 and does not.
        const long wanted = (static_cast<long>(tx1) + 1) * (static_cast<long>(tz1) + 1);
        if (wanted > DetourMeshBinding::kMaxTiles) {
            Log::Error("navigation mesh of scene '" + scene.Name() + "': the ground spans " + std::to_string(wanted) +
                       " tiles, more than the " + std::to_string(DetourMeshBinding::kMaxTiles) +
                       " a mesh holds; raise NavigationSettings.tileSize");
            // Leaves the loops below nothing to do. The mesh stays empty but usable, so a later
            // rescan can still fill in tiles.
            tx1 = tz1 = -1;
        }
        for (int tz = 0; tz <= tz1; ++tz)
            for (int tx = 0; tx <= tx1; ++tx) {
                BuildTile(tx, tz);
                ++tiles;
            }
    }
    ++meshVersion;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream text;
    text << "navigation mesh of scene '" << scene.Name() << "': " << tiles << " tiles, " << mesh.PolygonCount()
         << " polygons, built in " << ms << " ms";
    Log::Debug(text.str());
}

void Navigation::TileOf(const Vec3& point, int& tx, int& tz) const {
    // Clamped first: a far-off point still gives a tile number an int holds.
    const float width = builder->TileWidth();
    // The floor comes before the cast, which would round toward zero: a point just below the
    // origin belongs to tile -1, not 0.
    tx = static_cast<int>(std::clamp(std::floor((point.x - origin.x) / width), -1e8f, 1e8f));
    tz = static_cast<int>(std::clamp(std::floor((point.z - origin.z) / width), -1e8f, 1e8f));
}

// Builds one tile from the colliders and areas as `geometry` last gathered them, puts it in the
// mesh and prices its marked polygons. Callers gather first when the scene has changed, and raise
// `meshVersion` afterwards.
void Navigation::BuildTile(int tx, int tz) {
    const float width = builder->TileWidth();
    const float border = builder->BorderWidth();
    // The box reaches a border beyond the tile on each side, so colliders just outside it still
    // shape its edge.
    const Vec3 min(origin.x + static_cast<float>(tx) * width - border, 0.0f,
                   origin.z + static_cast<float>(tz) * width - border);
    const Vec3 max(min.x + width + 2.0f * border, 0.0f, min.z + width + 2.0f * border);
    const Bounds area = Bounds::FromMinMax(min, max);
    geometry.Overlapping(area, tileSolids);
    const float margin = AreaMargin();
    geometry.OverlappingAreas(area, margin, tileAreas);
    tileMarks.clear();
    if (tileAreas.empty()) {
        // A tile without areas keeps no entry, which IsCut reads as not cut.
        tileCuts.erase(TileKey(tx, tz));
    } else {
        std::vector<CutArea>& cuts = tileCuts[TileKey(tx, tz)];
        cuts.clear();
        for (const NavigationGeometry::Area& a : tileAreas) {
            const NavigationFootprint grown = a.footprint.Grown(margin);
            tileMarks.push_back({grown, MarkArea(a.serial)});
            // The grown footprint is kept as it was cut, so IsCut can tell an area that has since
            // moved from one still in place.
            cuts.push_back({a.serial, grown});
        }
    }
    // The kept answers may hold a polygon of the tile about to be replaced.
    lastNearest.known = false;
    lastPlain.known = false;
    std::string error;
    if (!builder->BuildTile(origin, tx, tz, tileSolids, tileMarks, tileData, error)) {
        Log::Error(error);
        // Empty data makes SetTile remove the old tile, so a failed build leaves a hole and not
        // outdated ground.
        tileData.clear();
    }
    if (!mesh.SetTile(tx, tz, tileData, error)) Log::Error(error);
    // Must follow SetTile: new polygons still carry the numbers of their cuts, not of their costs.
    ApplyAreaCosts(tx, tz);
    ++tileBuilds[TileKey(tx, tz)];
}

// Both ends of the range count: tiles 2 to 4 by 0 to 1 make 3 * 2 = 6. The range is filled in even
// when the answer is false.
bool Navigation::TilesOf(const Bounds& bounds, int& tx0, int& tz0, int& tx1, int& tz1) const {
    TileOf(bounds.Min(), tx0, tz0);
    TileOf(bounds.Max(), tx1, tz1);
    const long count = (static_cast<long>(tx1) - tx0 + 1) * (static_cast<long>(tz1) - tz0 + 1);
    return count <= kMaxRescanTiles;
}

// A walker whose centre stays outside the grown footprint keeps its whole body off the area, with
// two cells to spare. Radius 0.5 and cells of 0.25 give 1.0. Cutting, pricing and IsCut have to
// use the same margin, because IsCut compares grown footprints for equality.
float Navigation::AreaMargin() const { return settings.agentRadius + 2.0f * settings.cellSize; }

// A bad cost is logged once and counts as 1. A good value clears the mark, so the next bad one is
// logged again.
float Navigation::CheckedCost(NavigationArea& area) {
    if (std::isfinite(area.cost) && area.cost >= 1.0f) {
        area.badCostReported = false;
        return area.cost;
    }
    if (!area.badCostReported) {
        std::ostringstream text;
        text << "navigation area on '" << area.Object().Path() << "': cost must be 1 or more, got " << area.cost
             << "; it costs 1";
        Log::Error(text.str());
    }
    area.badCostReported = true;
    return 1.0f;
}

// Gives the area number that stands for a cost, handing out a new one the first time a cost is
// seen. Areas of equal cost share a number, and a number keeps its cost, since polygons already
// priced refer to it.
unsigned char Navigation::CostArea(float cost) {
    if (cost <= 1.0f) return RecastBuild::kPlainArea;
    for (std::size_t i = 0; i < areaCosts.size(); ++i)
        if (areaCosts[i] == cost) return static_cast<unsigned char>(RecastBuild::kFirstMarkArea + i);
    if (static_cast<int>(areaCosts.size()) < kMarkAreas) {
        const auto number = static_cast<unsigned char>(RecastBuild::kFirstMarkArea + areaCosts.size());
        areaCosts.push_back(cost);
        // Mesh and crowd are both told: the mesh derives the costly flag from the cost, the crowd
        // plans with it.
        mesh.SetAreaCost(number, cost);
        crowd.SetAreaCost(number, cost);
        return number;
    }
    // Every number is taken: the nearest cost already in use stands in.
    std::size_t nearest = 0;
    // With 2 and 5 in use, a cost of 3 counts as 2. On a tie the one found first stays.
    for (std::size_t i = 1; i < areaCosts.size(); ++i)
        if (std::abs(areaCosts[i] - cost) < std::abs(areaCosts[nearest] - cost)) nearest = i;
    if (!areaCostsFullReported) {
        std::ostringstream text;
        text << "navigation areas of scene '" << scene.Name() << "' have more than " << kMarkAreas
             << " different costs; cost " << cost << " counts as " << areaCosts[nearest];
        Log::Error(text.str());
    }
    areaCostsFullReported = true;
    return static_cast<unsigned char>(RecastBuild::kFirstMarkArea + nearest);
}

void Navigation::ApplyAreaCosts(int tx, int tz) {
    // A polygon of a cut lies inside the grown footprint to within a cell (the cut follows
    // cells), and well away from other areas' cuts.
    const float margin = AreaMargin();
    const float slack = settings.cellSize;
    // Where areas overlap the dearest one counts, not the sum: 2 and 5 give 5. A polygon under no
    // area falls back to 1, which is how ground is freed after an area moves or leaves.
    mesh.SetMarkedAreas(tx, tz, [&](float x, float z) {
        float cost = 1.0f;
        for (NavigationArea* area : areas) {
            const float c = CheckedCost(*area);
            if (c > cost && area->Footprint().Grown(margin).Contains(x, z, slack)) cost = c;
        }
        return CostArea(cost);
    });
}

// Looks through every tile the grown footprint's box touches; a single tile without this exact cut
// means building again. A tile cut for the same area at another place does not count, as the
// footprints differ.
bool Navigation::IsCut(const NavigationArea& area, const NavigationFootprint& grown) const {
    int tx0, tz0, tx1, tz1;
    if (!TilesOf(grown.WorldBounds(), tx0, tz0, tx1, tz1)) return true;  // not cut ever; reported elsewhere
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const auto it = tileCuts.find(TileKey(tx, tz));
            if (it == tileCuts.end()) return false;
            const bool found = std::any_of(it->second.begin(), it->second.end(), [&](const CutArea& cut) {
                return cut.serial == area.Serial() && cut.grown == grown;
            });
            if (!found) return false;
        }
    return true;
}

// Finds the areas that are new, moved or repriced, cuts tiles where a cut is lacking, then prices
// all the touched ground in one go. An area that only changed its cost needs no tile built.
void Navigation::UpdateAreas() {
    const float margin = AreaMargin();
    bool costly = false;
    bool areasGathered = false;
    for (NavigationArea* area : areas) {
        const float cost = CheckedCost(*area);
        // Taken before unchanged areas are skipped, so the crowd hears about costly ground as long
        // as one such area is there.
        costly = costly || cost > 1.0f;
        const NavigationFootprint now = area->Footprint();
        if (area->applied && now == area->appliedFootprint && cost == area->appliedCost) continue;
        const NavigationFootprint grown = now.Grown(margin);
        const Bounds box = grown.WorldBounds();
        if (!Finite(box.center) || !Finite(box.extents)) continue;  // the mesh leaves it out, and says so
        // The place it leaves is priced again too, or its polygons would keep the old cost.
        if (area->applied) changedGround.push_back(area->appliedFootprint.Grown(margin).WorldBounds());
        changedGround.push_back(box);
        area->applied = true;
        area->appliedFootprint = now;
        area->appliedCost = cost;
        if (IsCut(*area, grown)) continue;
        // New ground for it (a pooled copy placed anew, or moved): its tiles are built again
        // with the cut, from the colliders as they were last read.
        int tx0, tz0, tx1, tz1;
        if (!TilesOf(box, tx0, tz0, tx1, tz1)) {
            Log::Error("navigation area on '" + area->Object().Path() + "' covers more than " +
                       std::to_string(kMaxRescanTiles) + " tiles; the mesh is not cut for it");
            continue;
        }
        // Once a call is enough, and only when a tile really has to be built.
        if (!areasGathered) geometry.GatherAreas(scene);
        areasGathered = true;
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx) BuildTile(tx, tz);
        ++meshVersion;
    }
    crowd.SetCostlyGround(costly);
    if (changedGround.empty()) return;
    // Waits until every area has been looked at. Boxes may share tiles; a second pass over one
    // works out the same prices and changes nothing.
    for (const Bounds& box : changedGround) {
        int tx0, tz0, tx1, tz1;
        if (!TilesOf(box, tx0, tz0, tx1, tz1)) continue;
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx) ApplyAreaCosts(tx, tz);
    }
    changedGround.clear();
    // Only the plain-ground answer depends on costs; the nearest point stays right when prices
    // change.
    lastPlain.known = false;
    ++areaVersion;
}

// 0 means there is no mesh at this x and z. The search is a single box, and only the sideways
// distance is tested, so a point somewhat above or below the ground still gets its cost.
float Navigation::CostAt(const Vec3& point) {
    if (!built) Build();
    Vec3 onMesh;
    std::uint64_t polygon = 0;
    if (!Nearest(point, 1, onMesh, polygon) || std::hypot(onMesh.x - point.x, onMesh.z - point.z) > 1e-3f) return 0.0f;
    return mesh.AreaCost(mesh.PolygonArea(polygon));
}

void Navigation::RescanBounds(const Bounds& bounds) {
    if (!Finite(bounds.center) || !Finite(bounds.extents) || bounds.extents.x < 0.0f || bounds.extents.y < 0.0f ||
        bounds.extents.z < 0.0f) {
        std::ostringstream text;
        text << "navigation rescan: the bounds need a finite centre and extents of 0 or more, got centre ("
             << bounds.center.x << ", " << bounds.center.y << ", " << bounds.center.z << ") extents ("
             << bounds.extents.x << ", " << bounds.extents.y << ", " << bounds.extents.z << ")";
        Log::Error(text.str());
        return;
    }
    if (!built) {
        Build();  // from the colliders as they are now, which is what the rescan asks for
        return;
    }
    if (!ready) return;
    const float border = builder->BorderWidth();
    int tx0, tz0, tx1, tz1;
    // Tiles read colliders up to a border beyond their own edge, so a change just outside a tile
    // can alter it as well.
    TileOf(bounds.Min() - Vec3(border), tx0, tz0);
    TileOf(bounds.Max() + Vec3(border), tx1, tz1);
    const long count = (static_cast<long>(tx1) - tx0 + 1) * (static_cast<long>(tz1) - tz0 + 1);
    if (count > kMaxRescanTiles) {
        Log::Error("navigation rescan: the bounds cover " + std::to_string(count) + " tiles, more than " +
                   std::to_string(kMaxRescanTiles) + "; nothing was rebuilt");
        return;
    }
    // One gathering serves all the tiles below.
    geometry.Gather(scene);
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx) BuildTile(tx, tz);
    ++meshVersion;
}

bool Navigation::HasWalkableMesh() const { return ready && mesh.PolygonCount() > 0; }

// Counts go on over whole builds too: Build does not reset them.
int Navigation::TileBuildCount(const Vec3& point) const {
    if (!builder) return 0;
    int tx, tz;
    TileOf(point, tx, tz);
    const auto it = tileBuilds.find(TileKey(tx, tz));
    return it == tileBuilds.end() ? 0 : it->second;
}

bool Navigation::NearestPoint(const Vec3& point, Vec3& onMesh) {
    std::uint64_t polygon = 0;
    return NearestPoint(point, onMesh, polygon);
}

bool Navigation::NearestPoint(const Vec3& point, Vec3& onMesh, std::uint64_t& polygon) {
    if (!built) Build();
    if (!ready) return false;
    // The answer depends only on the point and the tiles.
    if (lastNearest.known && glm::all(glm::equal(point, lastNearest.point))) {
        if (lastNearest.found) {
            onMesh = lastNearest.onMesh;
            polygon = lastNearest.polygon;
        }
        return lastNearest.found;
    }
    const bool found = Nearest(point, kNearestSearchSteps, onMesh, polygon);
    lastNearest = {true, point, found, found ? onMesh : Vec3(0.0f), found ? polygon : 0};
    return found;
}

// Finds where a walker sent to `point` should end up: the nearest point of the mesh, moved to
// plain ground when that point is costly and plain ground is close. With none close the costly
// point stands, and the answer is still true.
bool Navigation::DestinationPoint(const Vec3& point, Vec3& onMesh, std::uint64_t& polygon) {
    if (!NearestPoint(point, onMesh, polygon)) return false;
    if (!mesh.IsCostly(polygon)) return true;
    // Kept by the point on the mesh, not the one asked for, so different requests that land on the
    // same spot share it.
    if (lastPlain.known && glm::all(glm::equal(onMesh, lastPlain.point))) {
        if (lastPlain.found) {
            onMesh = lastPlain.onMesh;
            polygon = lastPlain.polygon;
        }
        return true;
    }
    Vec3 plain;
    std::uint64_t plainPolygon = 0;
    const bool found = Nearest(onMesh, kPlainSearchSteps, plain, plainPolygon, true);
    // Stored before `onMesh` is overwritten, because the unmoved point is the key.
    lastPlain = {true, onMesh, found, found ? plain : Vec3(0.0f), found ? plainPolygon : 0};
    if (found) {
        onMesh = plain;
        polygon = plainPolygon;
    }
    return true;
}

// Searches one box only, so a position far from the mesh fails and is not pulled across the level.
// It starts no build: before the first one the answer is false.
bool Navigation::PlacementPoint(const Vec3& position, Vec3& onMesh) {
    std::uint64_t polygon = 0;
    return Nearest(position, 1, onMesh, polygon);
}

// Keeps the best point over ever larger boxes and stops once it lies within the box's shortest
// half extent. Radius 0.5 and height 2 start at (1, 2, 1): a point found 1.4 away is beyond 1, so
// (4, 8, 4) is searched too, and there 1.4 is within 4. When the steps run out, the best so far is
// the answer. The outputs are untouched on false.
bool Navigation::Nearest(const Vec3& point, int steps, Vec3& onMesh, std::uint64_t& polygon, bool plainOnly) const {
    if (!ready || !Finite(point)) return false;
    // Detour looks only at polygons whose bounds meet the search box: a point it finds beyond
    // the box's inner reach may lose to one just outside the box, so the box grows until the
    // best point found lies within its reach.
    Vec3 extents(std::max(1.0f, 2.0f * settings.agentRadius), settings.agentHeight,
                 std::max(1.0f, 2.0f * settings.agentRadius));
    bool found = false;
    float best = 0.0f;
    for (int step = 0; step < steps; ++step, extents *= 4.0f) {
        Vec3 candidate;
        std::uint64_t candidatePolygon = 0;
        if (mesh.NearestPoint(point, extents, candidate, candidatePolygon, plainOnly)) {
            const float distance = glm::distance(candidate, point);
            if (!found || distance < best) {
                found = true;
                best = distance;
                onMesh = candidate;
                polygon = candidatePolygon;
            }
        }
        if (found && best <= std::min({extents.x, extents.y, extents.z})) break;
    }
    return found;
}

void Navigation::Join(NavigationAgent& agent) {
    // An agent listed twice would be stepped twice a frame.
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void Navigation::Leave(NavigationAgent& agent) {
    agent.Leave();
    std::erase(agents, &agent);
}

void Navigation::Join(NavigationTargetSetter& setter) {
    if (std::find(setters.begin(), setters.end(), &setter) == setters.end()) setters.push_back(&setter);
}

void Navigation::Leave(NavigationTargetSetter& setter) { std::erase(setters, &setter); }

void Navigation::Join(NavigationArea& area) {
    if (std::find(areas.begin(), areas.end(), &area) != areas.end()) return;
    areas.push_back(&area);
    // Makes UpdateAreas treat it as new on the next frame, even if it was here before.
    area.applied = false;
}

void Navigation::Leave(NavigationArea& area) {
    // Its polygons cost nothing from the next navigation frame on.
    if (area.applied) changedGround.push_back(area.appliedFootprint.Grown(AreaMargin()).WorldBounds());
    area.applied = false;
    std::erase(areas, &area);
}

void Navigation::GrowCrowd() {
    // Doubles until all agents fit: 70 agents take 32 to 64 to 128. Growing is rare that way,
    // which matters because each time drops every walker.
    int capacity = std::max(kFirstCrowdCapacity, crowd.Capacity());
    while (capacity < static_cast<int>(agents.size())) capacity *= 2;
    if (!crowd.Init(capacity, settings.agentRadius, mesh)) {
        Log::Error("the navigation crowd could not grow to " + std::to_string(capacity) + " agents");
        ready = false;
    }
    // Runs after a failure too: the slots belonged to the crowd that Init dropped.
    for (NavigationAgent* agent : agents) agent->ForgetSlot();
}

// Hands out one of this frame's fresh plans. After the fourth the answer is false until
// AfterRoutines refills the count.
bool Navigation::TakeFreshPlan() {
    if (freshPlansLeft <= 0) return false;
    --freshPlansLeft;
    return true;
}

// The order matters: tiles and prices settle before anyone plans on them, setters steer before
// agents prepare, and agents follow up only once the crowd has moved.
void Navigation::AfterRoutines(float seconds) {
    if (!built) Build();
    if (ready) UpdateAreas();
    freshPlansLeft = kFreshPlansPerFrame;
    // This loop and those below go by index and read the size each time, so a list that grows
    // during a call does not break them.
    for (std::size_t i = 0; i < setters.size(); ++i) setters[i]->Steer();
    if (!ready) return;
    // Has to come before BeforeCrowd, since growing takes away every agent's slot.
    if (static_cast<int>(agents.size()) > crowd.Capacity()) GrowCrowd();
    // GrowCrowd clears `ready` when it fails, so it is asked again.
    if (!ready) return;
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->BeforeCrowd();
    crowd.Update(seconds);
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->AfterCrowd(seconds);
}

}  // namespace velmora
