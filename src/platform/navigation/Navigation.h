#pragma once
// A scene's navigation: the tiled navigation mesh built from its static colliders, the crowd of
// agents walking on it, and the target setters steering them. It builds the mesh the first time
// it runs in a scene; once per frame, after the routines, the target setters set destinations,
// the crowd moves the agents and the agents write their positions and facing to their objects.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/navigation/DetourCrowdBinding.h"
#include "platform/navigation/DetourMeshBinding.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/navigation/RecastBuild.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/SceneSystem.h"

namespace velmora {

class Scene;
class NavigationAgent;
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
    // What the mesh was built for (the scene's NavigationSettings, or the defaults).
    const NavigationMeshSettings& Settings() const { return settings; }

    void AfterRoutines(float seconds) override;
    // Before animation, which reads where the agents went.
    int Order() const override { return -100; }

private:
    friend class NavigationAgent;
    friend class NavigationTargetSetter;

    void Join(NavigationAgent& agent);
    void Leave(NavigationAgent& agent);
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
    // The nearest point found in `steps` ever wider searches.
    bool Nearest(const Vec3& point, int steps, Vec3& onMesh, std::uint64_t& polygon) const;

    NavigationMeshSettings ReadSettings() const;
    void BuildTile(int tx, int tz);
    void TileOf(const Vec3& point, int& tx, int& tz) const;
    void GrowCrowd();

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
    std::vector<NavigationAgent*> agents;
    std::vector<NavigationTargetSetter*> setters;
    // Reused by every tile build.
    std::vector<NavigationSolid> tileSolids;
    std::vector<unsigned char> tileData;
};

}  // namespace velmora
