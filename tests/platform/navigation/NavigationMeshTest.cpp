/*
 * Loads small levels from scene text, lets an agent walk for a set time and checks where it ends,
 * which shows what the mesh built from the level's colliders lets through. The level is loaded
 * first, the mesh is built on the first frame after that, and an agent given a destination then
 * follows it while frames run. Where no full path exists, the agent is expected to stop as near as
 * it can get and to report a partial path. Bad settings or agent values have to reach the log
 * while the agent goes on behaving predictably. Tests with several rows load a new level for each,
 * so anything taken from the scene is looked up again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationScenes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::AgentObject;
using test::BoxObject;
using test::GroundObject;
using test::SceneOf;
using test::WallObject;

// Measured across the ground; tests that care about height check y on their own.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }
    // The name must exist in the loaded scene, since the result of Find is dereferenced unchecked.
    // Looking it up on each call keeps it right after a new load.
    SceneObject& Object(const char* name) { return *world.scene().Find(name); }
    Navigation& Nav() { return world.scene().System<Navigation>(); }
    // Sends the agent to `destination` and says where it stands after `seconds`.
    Vec3 WalkTo(const Vec3& destination, double seconds = 8.0) {
        // Runs the full time even if the agent arrives early, so the result is where it has
        // settled. A destination that cannot be reached is no failure here; the caller judges the
        // position.
        Object("Agent").Get<NavigationAgent>()->SetDestination(destination);
        world.Step(seconds);
        return Object("Agent").Position();
    }

    test::TestWorld world;
};

TEST_F(NavigationMeshTest, WithoutWalkableGroundAgentsStayPutAndNothingFails) {
    // Set up before the load, so that errors from loading and from the first build are counted
    // too.
    LogCapture log;
    world.Load(SceneOf(
        {WallObject("Wall", 0.0f, 3.0f, Vec3(4.0f, 2.0f, 1.0f)), AgentObject("Agent", Vec3(1.0f, 0.0f, 1.0f))}));
    NavigationAgent& agent = *Object("Agent").Get<NavigationAgent>();
    agent.SetDestination(Vec3(5.0f, 0.0f, 5.0f));
    world.Step(1.0);
    // A rescan has to cope with a scene in which nothing is walkable, just as the first build did.
    Navigation::Rescan(world.scene(), Object("Wall").Get<Collider>()->GetBounds());
    world.Step(1.0);
    // Compared exactly: without a mesh the agent may not be moved at all, not even by a small
    // correction.
    EXPECT_EQ(Object("Agent").Position(), Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(Nav().HasWalkableMesh());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(agent.IsStopped());
    Vec3 nearest;
    EXPECT_FALSE(Nav().NearestPoint(Vec3(0.0f), nearest));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NavigationMeshTest, GroundTooWideForTheMeshIsReportedAndNothingFails) {
    LogCapture log;
    // Ground ten million units wide asks for more tiles than the mesh can hold. The build has to
    // say so and leave no walkable mesh, and the agent then stays put as it does without ground.
    world.Load(SceneOf({GroundObject(1e7f, 1e7f), AgentObject("Agent", Vec3(1.0f, 0.0f, 1.0f))}));
    EXPECT_EQ(WalkTo(Vec3(5.0f, 0.0f, 5.0f), 0.5), Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "raise NavigationSettings.tileSize"));
    EXPECT_FALSE(Nav().HasWalkableMesh());
}

TEST_F(NavigationMeshTest, AnAgentFarOffTheMeshStaysPutUntilMovedOntoIt) {
    // The ground ends at 15, so the agent starts 25 units past it on both axes, too far to be
    // drawn onto the mesh.
    world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(40.0f, 0.0f, 40.0f))}));
    EXPECT_EQ(WalkTo(Vec3(0.0f), 1.0), Vec3(40.0f, 0.0f, 40.0f));
    EXPECT_FALSE(Object("Agent").Get<NavigationAgent>()->IsOnNavMesh());
    // Moving the object is enough: the agent has to find the mesh under its new position and walk
    // the 7 or so units to the origin.
    Object("Agent").SetPosition(Vec3(5.0f, 0.0f, 5.0f));
    EXPECT_LT(Across(WalkTo(Vec3(0.0f), 4.0), Vec3(0.0f)), 0.2f);
}

// Each destination lies off the mesh in another direction. The agent has to reach the matching
// point, and Destination() has to give back that point instead of the one passed in.
TEST_F(NavigationMeshTest, ADestinationOffTheMeshStandsForTheNearestPointOnIt) {
    struct Row {
        const char* name;
        Vec3 destination;
        Vec3 expected;  // where the agent ends, across the ground
        float within;
    } rows[] = {
        // The ground ends at z = 15; the mesh keeps the agent's radius inside it.
        {"beyond the edge of the ground", Vec3(0.0f, 0.0f, 40.0f), Vec3(0.0f, 0.0f, 14.5f), 0.3f},
        {"high in the air", Vec3(3.0f, 20.0f, -4.0f), Vec3(3.0f, 0.0f, -4.0f), 0.2f},
        {"below the ground", Vec3(-3.0f, -6.0f, 4.0f), Vec3(-3.0f, 0.0f, 4.0f), 0.2f},
        // The block spans x 4..8; its near side is at x = 4, less the agent's radius.
        {"inside a solid block", Vec3(5.0f, 1.0f, 0.0f), Vec3(3.5f, 0.0f, 0.0f), 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.Load(SceneOf({GroundObject(), WallObject("Block", 6.0f, 0.0f, Vec3(4.0f, 2.0f, 4.0f)),
                            AgentObject("Agent", Vec3(-2.0f, 0.0f, 0.0f))}));
        const Vec3 end = WalkTo(row.destination);
        // The row's tolerance covers the rounding of mesh edges to cells, so it is wider where the
        // expected point lies on an edge than on open ground.
        EXPECT_LT(Across(end, row.expected), row.within) << "ended at " << end.x << ", " << end.z;
        EXPECT_NEAR(end.y, 0.0f, 1e-3f);
        const NavigationAgent& agent = *Object("Agent").Get<NavigationAgent>();
        EXPECT_LT(Across(agent.Destination(), end), 0.2f) << "the destination is the point on the mesh";
        EXPECT_NEAR(agent.Destination().y, 0.0f, 1e-3f);
    }
}

// Each wall that counts cuts the ground from edge to edge, z = -15 to 15, so whether the agent
// reaches x = 5 tells directly whether the collider was taken into the mesh. The beam hangs from
// 2.1 to 3.1, which leaves room beneath it. The inactive wall is built with BoxObject because
// "active" is an object key, and WallObject passes on just collider fields.
TEST_F(NavigationMeshTest, OnlyStaticSolidEnabledCollidersThatBlockStandInTheWay) {
    // A wall across the whole level: where it counts, the far side cannot be reached.
    const Vec3 wallSize(1.0f, 2.0f, 30.0f);
    struct Row {
        const char* name;
        std::string wall;
        bool blocks;
    } rows[] = {
        {"a plain wall", WallObject("Wall", 0.0f, 0.0f, wallSize), true},
        {"a disabled wall", WallObject("Wall", 0.0f, 0.0f, wallSize, R"("enabled": false)"), false},
        {"a wall on an inactive object", BoxObject("Wall", Vec3(0.0f, 1.0f, 0.0f), wallSize, "", R"("active": false)"),
         false},
        {"a trigger volume", WallObject("Wall", 0.0f, 0.0f, wallSize, R"("isTrigger": true)"), false},
        {"a wall that does not block navigation",
         WallObject("Wall", 0.0f, 0.0f, wallSize, R"("blocksNavigation": false)"), false},
        {"a moving body's collider",
         R"({"name": "Wall", "position": [0, 1, 0], "components": [{"type": "PhysicsBody"},
             {"type": "Collider", "size": [1, 2, 30]}]})",
         false},
        // Thinner than a cell and between cell centres: it still blocks.
        {"a wall thinner than a cell", WallObject("Wall", 0.0f, 0.0f, Vec3(0.12f, 2.0f, 30.0f)), true},
        {"a wall just lower than a step, still marked blocking",
         WallObject("Wall", 0.0f, 0.0f, Vec3(1.0f, 0.3f, 30.0f)), true},
        {"a beam high enough to walk under", BoxObject("Wall", Vec3(0.0f, 2.6f, 0.0f), Vec3(1.0f, 1.0f, 30.0f)), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.Load(SceneOf({GroundObject(), row.wall, AgentObject("Agent", Vec3(-5.0f, 0.0f, 0.0f))}));
        const Vec3 end = WalkTo(Vec3(5.0f, 0.0f, 0.0f));
        if (row.blocks) {
            // The near face of a wall 1 unit wide is at x = -0.5, so the agent must stay on its
            // own side and know that its path stops short.
            EXPECT_LT(end.x, -0.5f);
            EXPECT_TRUE(Object("Agent").Get<NavigationAgent>()->IsPathPartial());
        } else {
            EXPECT_LT(Across(end, Vec3(5.0f, 0.0f, 0.0f)), 0.2f);
        }
    }
}

// The straight line at z = 0.3 runs through each obstacle, so an agent that ignored the shape
// would walk into it. The line is a little off centre, which makes one way round shorter than the
// other. The lying capsule is turned 90 degrees about x, so its length runs along z, across the
// way.
TEST_F(NavigationMeshTest, AgentsWalkAroundObstaclesOfEveryShape) {
    struct Row {
        const char* name;
        std::string obstacle;  // named "Obstacle", standing across the straight line at x = 0
    } rows[] = {
        {"a box turned 45 degrees",
         BoxObject("Obstacle", Vec3(0.0f, 1.0f, 0.0f), Vec3(3.0f, 2.0f, 3.0f), "", R"("rotation": [0, 45, 0])")},
        {"a sphere", R"({"name": "Obstacle", "position": [0, 1, 0], "components": [{"type": "Collider",
            "shape": "sphere", "radius": 2}]})"},
        {"an upright capsule", R"({"name": "Obstacle", "position": [0, 1.5, 0], "components": [{"type": "Collider",
            "shape": "capsule", "radius": 1.5, "height": 3}]})"},
        {"a capsule lying across the way", R"({"name": "Obstacle", "position": [0, 0.8, 0], "rotation": [90, 0, 0],
            "components": [{"type": "Collider", "shape": "capsule", "radius": 0.8, "height": 8}]})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.Load(SceneOf({GroundObject(), row.obstacle, AgentObject("Agent", Vec3(-6.0f, 0.0f, 0.3f))}));
        // Taken once per row, since the obstacle does not move while the agent walks.
        const WorldShape shape = WorldShape::Of(*Object("Obstacle").Get<Collider>());
        Object("Agent").Get<NavigationAgent>()->SetDestination(Vec3(6.0f, 0.0f, 0.3f));
        for (int frame = 0; frame < world.Frames(8.0); ++frame) {
            world.Frame();
            // The probe is raised off the ground, where a round shape may barely touch: the lying
            // capsule has no width at height 0 but reaches about 0.58 to each side at 0.25.
            const Vec3 p = Object("Agent").Position() + Vec3(0.0f, 0.25f, 0.0f);
            ASSERT_FALSE(shape.Contains(p)) << "walked into it at frame " << frame << ": " << p.x << ", " << p.z;
        }
        EXPECT_LT(Across(Object("Agent").Position(), Vec3(6.0f, 0.0f, 0.3f)), 0.2f);
    }
}

// The 35 degree ramp appears under two limits, so the same geometry is climbed at 45 and refused
// at 30; this shows that the setting decides and not the shape.
TEST_F(NavigationMeshTest, AgentsClimbRampsUpToTheSteepestWalkableSlopeOntoPlatforms) {
    struct Row {
        float degrees;
        float maxSlope;
        bool climbs;
    } rows[] = {{20.0f, 45.0f, true}, {35.0f, 45.0f, true}, {35.0f, 30.0f, false}, {60.0f, 45.0f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "a ramp of " << row.degrees << " degrees, maxSlope " << row.maxSlope);
        // A platform 1.5 high at x 4..10, a ramp from the ground up to its edge at x = 4.
        const float rise = 1.5f;
        // The ramp's length on the ground follows from its angle: at 20 degrees 1.5 / tan(20) is
        // about 4.12, so it starts near x = -0.12 and its slope is about 4.39 long.
        const float run = rise / std::tan(glm::radians(row.degrees));
        const float length = std::hypot(run, rise);
        // Centred half way along the run and lowered by half its thickness of 0.2, so that its
        // top, not its middle, lies close to the line from the ground to the platform's edge. The
        // extra 0.1 of length makes the ends overlap ground and platform instead of leaving a gap.
        const std::string ramp =
            BoxObject("Ramp", Vec3(4.0f - run * 0.5f, rise * 0.5f - 0.1f, 0.0f), Vec3(length + 0.1f, 0.2f, 4.0f),
                      R"("walkable": true)", R"("rotation": [0, 0, )" + std::to_string(row.degrees) + "]");
        world.Load(SceneOf(
            {GroundObject(), ramp,
             BoxObject("Platform", Vec3(7.0f, rise * 0.5f, 0.0f), Vec3(6.0f, rise, 4.0f), R"("walkable": true)"),
             R"({"name": "Settings", "components": [{"type": "NavigationSettings", "maxSlope": )" +
                 std::to_string(row.maxSlope) + "}]}",
             AgentObject("Agent", Vec3(-6.0f, 0.0f, 0.0f))}));
        const Vec3 end = WalkTo(Vec3(8.0f, rise, 0.0f));
        if (row.climbs) {
            EXPECT_LT(Across(end, Vec3(8.0f, rise, 0.0f)), 0.2f);
            EXPECT_NEAR(end.y, rise, 0.05f) << "stands on the platform";
        } else {
            // Height decides here, because the nearest reachable point may lie close to the
            // platform when measured across the ground.
            EXPECT_NEAR(end.y, 0.0f, 0.05f) << "stays on the ground";
            EXPECT_TRUE(Object("Agent").Get<NavigationAgent>()->IsPathPartial());
            world.Step(3.0);
            EXPECT_LT(glm::distance(Object("Agent").Position(), end), 0.01f)
                << "waits as near as it can get, without shuffling";
        }
    }
}

// The walls leave z = -0.8 to 0.8 open and run past the ground's edges, so the gap is the one way
// through. An agent of radius 0.4 needs 0.8 of it, one of radius 1 needs 2.0.
TEST_F(NavigationMeshTest, TheSceneSettingsSizeTheMeshAndBadOnesAreReported) {
    // A gap of 1.6 between two walls: room for an agent of radius 0.4, not for one of 1.
    struct Row {
        const char* settings;
        bool passes;
        const char* error;
    } rows[] = {
        {"", true, nullptr},
        {R"("agentRadius": 0.4)", true, nullptr},
        {R"("agentRadius": 1.0)", false, nullptr},
        // Values of the wrong sign fail the load (the field rules); these pass it and the build refuses them.
        {R"("agentRadius": 1.0, "cellSize": 0.005)", true,
         "navigation settings on 'Settings': cellSize must be 0.01 or more"},
        {R"("agentHeight": 30)", true, "agentHeight must be at most 250 cells"},
        {R"("tileSize": 0.5)", true, "tileSize must be between 8 and 256 cells"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.settings);
        // A new capture for each row, so errors from one row are not counted in the next.
        LogCapture log;
        // The comma before the settings is added when there are some, since the empty row would
        // otherwise leave a trailing comma in the component.
        world.Load(SceneOf({GroundObject(), WallObject("South", 0.0f, -8.3f, Vec3(1.0f, 2.0f, 15.0f)),
                            WallObject("North", 0.0f, 8.3f, Vec3(1.0f, 2.0f, 15.0f)),
                            std::string(R"({"name": "Settings", "components": [{"type": "NavigationSettings")") +
                                (*row.settings ? ", " : "") + row.settings + "}]}",
                            AgentObject("Agent", Vec3(-5.0f, 0.0f, 0.0f))}));
        const Vec3 end = WalkTo(Vec3(5.0f, 0.0f, 0.0f));
        // In the row with radius 1.0 and a bad cellSize the agent passes although that radius does
        // not fit: one bad value drops the whole set, the radius included, and the default radius
        // fits the gap.
        EXPECT_EQ(Across(end, Vec3(5.0f, 0.0f, 0.0f)) < 0.2f, row.passes) << "ended at " << end.x << ", " << end.z;
        if (row.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, row.error));
            EXPECT_TRUE(log.Contains(LogLevel::Error, "the defaults are used"));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST_F(NavigationMeshTest, BadAgentValuesAreReportedOnceAndTheAgentStaysSafe) {
    LogCapture log;
    world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(-5.0f, 0.0f, 0.0f))}));
    // Scene data of this kind fails the load; game code may still write it.
    Object("Agent").Get<NavigationAgent>()->maxSpeed = -2.0f;
    Object("Agent").Get<NavigationAgent>()->acceleration = 0.0f;
    const Vec3 end = WalkTo(Vec3(5.0f, 0.0f, 0.0f), 1.0);
    EXPECT_LT(Across(end, Vec3(-5.0f, 0.0f, 0.0f)), 1e-3f) << "a negative speed stands still";
    // A second of frames passes with both values bad, yet two errors are expected: one for each
    // field, not one for each frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation agent on 'Agent': maxSpeed must be 0 or more, got -2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "acceleration must be more than 0, got 0"));

    // The speed alone is put right; acceleration is still 0, and the agent has to arrive all the
    // same.
    Object("Agent").Get<NavigationAgent>()->maxSpeed = 3.0f;
    EXPECT_LT(Across(WalkTo(Vec3(5.0f, 0.0f, 0.0f), 5.0), Vec3(5.0f, 0.0f, 0.0f)), 0.2f) << "fixed, it walks";
}

TEST_F(NavigationMeshTest, TheMeshIsBuiltOnceAtTheStartOverTheGround) {
    world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(0.0f))}));
    // Loading alone does not build the mesh; the first frame does, so queries made in between find
    // nothing built.
    EXPECT_FALSE(Nav().IsBuilt());
    world.Frame();
    ASSERT_TRUE(Nav().IsBuilt());
    EXPECT_TRUE(Nav().HasWalkableMesh());
    // Further frames without a change to the level must not build again, so the counts below stay
    // at 1 from corner to corner.
    world.Step(1.0);
    for (const Vec3& p : {Vec3(-14.0f, 0.0f, -14.0f), Vec3(0.0f), Vec3(14.0f, 0.0f, 14.0f)})
        EXPECT_EQ(Nav().TileBuildCount(p), 1);
    EXPECT_EQ(Nav().TileBuildCount(Vec3(60.0f, 0.0f, 0.0f)), 0) << "no tiles beyond the ground";
}

}  // namespace
}  // namespace velmora
