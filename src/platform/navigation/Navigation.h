#pragma once
// A scene's navigation: the tiled navigation mesh built from its static colliders, the costs of
// its navigation areas, the crowd of agents walking on it, and the target setters steering
// them. It builds the mesh the first time it runs in a scene; once per frame, after the
// routines, the areas' costs follow the areas, the target setters set destinations, the crowd
// moves the agents and the agents write their positions and facing to their objects.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/navigation/DetourCrowdBinding.h"
#include "platform/navigation/DetourMeshBinding.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationMark.h"
#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/navigation/RecastBuild.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/SceneSystem.h"

namespace velmora {

class Scene;
class NavigationAgent;
class NavigationArea;
class NavigationTargetSetter;

class Navigation : public SceneSystem {
public:
    explicit Navigation(Scene& scene);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // In `scene`: rebuilds the navigation tiles that `bounds` touches, with the border each tile
    // reads around it (the agent radius and a few cells), from the colliders enabled now. Tiles
    // elsewhere stay as they are. An opened door lets agents through; a closed border stops them.
    static void Rescan(Scene& scene, const Bounds& bounds);

    // Rescan on this scene.
    void RescanBounds(const Bounds& bounds);
    // Builds the whole mesh now from the colliders enabled now (otherwise done the first time
    // navigation runs in the scene, or at the first rescan or query).
    void Build();
    bool IsBuilt() const { return built; }
    // The mesh has somewhere to walk.
    bool HasWalkableMesh() const;
    // The point of the mesh nearest to `point`, searched ever wider; false on an empty mesh.
    bool NearestPoint(const Vec3& point, Vec3& onMesh);
    // How many times the tile under `point` (across the ground plane) has been built; 0 for never.
    int TileBuildCount(const Vec3& point) const;
    // Rises whenever tiles are built.
    std::uint64_t MeshVersion() const { return meshVersion; }
    // Rises whenever what the ground costs changes: an area switched on or off, moved or given
    // another cost.
    std::uint64_t AreaVersion() const { return areaVersion; }
    // What a distance unit across the ground at `point` (across the ground plane) counts for
    // in path searches: 1 on plain ground; 0 off the mesh.
    float CostAt(const Vec3& point);
    // Distance units by which the mesh's cut around an area's box is wider than the box: the
    // walkers' radius and two cells.
    float AreaMargin() const;
    // What the mesh was built for (the scene's NavigationSettings, or the defaults).
    const NavigationMeshSettings& Settings() const { return settings; }

    void AfterRoutines(float seconds) override;
    // Before animation, which reads where the agents went.
    int Order() const override { return -100; }

private:
    friend class NavigationAgent;
    friend class NavigationArea;
    friend class NavigationTargetSetter;

    void Join(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
    void Join(NavigationArea& area);
    void Leave(NavigationArea& area);
    void Join(NavigationTargetSetter& setter);
    void Leave(NavigationTargetSetter& setter);

    DetourCrowdBinding& Crowd() { return crowd; }
    // One of this frame's few fresh plans for a path that still leads to its destination;
    // false when they are used up.
    bool TakeFreshPlan();
    // Where an agent whose object stands at `position` is placed on the mesh; false when the
    // object is too far from it.
    bool PlacementPoint(const Vec3& position, Vec3& onMesh);
    bool NearestPoint(const Vec3& point, Vec3& onMesh, std::uint64_t& polygon);
    // Where an agent sent to `point` walks to: the mesh's nearest point, or, when that is on
    // costly ground, the nearest plain ground a few units away (if there is any).
    bool DestinationPoint(const Vec3& point, Vec3& onMesh, std::uint64_t& polygon);
    // The nearest point found in `steps` ever wider searches; `plainOnly` on ground that costs
    // no more than plain ground.
    bool Nearest(const Vec3& point, int steps, Vec3& onMesh, std::uint64_t& polygon, bool plainOnly = false) const;

    NavigationMeshSettings ReadSettings() const;
    void BuildTile(int tx, int tz);
    void TileOf(const Vec3& point, int& tx, int& tz) const;
    // The tiles whose own ground meets `bounds` across the ground plane; false, with nothing
    // given, when they are too many.
    bool TilesOf(const Bounds& bounds, int& tx0, int& tz0, int& tx1, int& tz1) const;
    void GrowCrowd();

    // The areas' costs follow the live areas: a moved or new area is cut into its tiles when
    // they were built without it, and the polygons of every changed footprint get their costs.
    void UpdateAreas();
    // Each polygon of tile (tx, tz) that an area's cut covered costs what the costliest live
    // area over it costs, or nothing.
    void ApplyAreaCosts(int tx, int tz);
    // The area number that costs `cost` (plain ground for 1).
    unsigned char CostArea(float cost);
    float CheckedCost(NavigationArea& area);
    // The area's tiles were all built with its cut where `grown` lies.
    bool IsCut(const NavigationArea& area, const NavigationFootprint& grown) const;

    Scene& scene;
    NavigationMeshSettings settings;
    std::optional<RecastBuild> builder;
    NavigationGeometry geometry;
    DetourMeshBinding mesh;
    DetourCrowdBinding crowd;
    Vec3 origin{0.0f};
    bool built = false;
    bool ready = false;  // the mesh and the crowd are set up
    std::uint64_t meshVersion = 0;
    std::uint64_t areaVersion = 0;
    int freshPlansLeft = 0;  // this frame's
    std::unordered_map<std::int64_t, int> tileBuilds;
    // The last answer of NearestPoint: agents chasing one target ask for the same point, one
    // after the other, in every frame. Forgotten whenever a tile is built.
    struct NearestAnswer {
        bool known = false;
        Vec3 point{0.0f};
        bool found = false;
        Vec3 onMesh{0.0f};
        std::uint64_t polygon = 0;
    };
    NearestAnswer lastNearest;
    // The last answer of DestinationPoint that moved off costly ground; forgotten with
    // lastNearest and whenever costs change.
    NearestAnswer lastPlain;
    std::vector<NavigationAgent*> agents;
    std::vector<NavigationTargetSetter*> setters;
    // Live areas (active and enabled).
    std::vector<NavigationArea*> areas;
    // Ground whose polygons' costs are to be given again, as boxes of grown footprints.
    std::vector<Bounds> changedGround;
    // The cost of each area number from RecastBuild::kFirstMarkArea on.
    std::vector<float> areaCosts;
    bool areaCostsFullReported = false;
    // The cuts each tile was last built with.
    struct CutArea {
        int serial = 0;
        NavigationFootprint grown;
    };
    std::unordered_map<std::int64_t, std::vector<CutArea>> tileCuts;
    // Reused by every tile build.
    std::vector<NavigationSolid> tileSolids;
    std::vector<NavigationGeometry::Area> tileAreas;
    std::vector<NavigationMark> tileMarks;
    std::vector<unsigned char> tileData;
};

}  // namespace velmora
