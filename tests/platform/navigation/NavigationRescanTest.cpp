/*
 * Changes the level while it is in use and checks that Navigation::Rescan brings the mesh up to
 * date around the given bounds and leaves tiles elsewhere as they were. Each change takes two
 * steps in a fixed order: the collider is switched first, then its bounds are rescanned. Build
 * counts taken before and after show which tiles were rebuilt. Agents keep their destination
 * through the change, so once frames run they have to stop, wait or walk on without being told
 * again. Bounds that make no sense are reported and leave the mesh untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationScenes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::AgentObject;
using test::GroundObject;
using test::SceneOf;
using test::WallObject;

// Height is ignored, so arrival is judged by position on the ground alone.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationRescanTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }
    SceneObject& Object(const char* name) { return *world.scene().Find(name); }
    Navigation& Nav() { return world.scene().System<Navigation>(); }
    // Gives the counts in the order of the points, so two results for the same points can be
    // compared as whole vectors.
    std::vector<int> BuildCounts(const std::vector<Vec3>& points) {
        std::vector<int> counts;
        for (const Vec3& p : points) counts.push_back(Nav().TileBuildCount(p));
        return counts;
    }

    test::TestWorld world;
};

// The wall parts reach from z = -15 to -1 and from 1 to 15, and the door fills the 2 units
// between. While it is shut the ground is cut in two, so reaching the far side proves that the
// doorway was opened in the mesh.
TEST_F(NavigationRescanTest, AnOpenedDoorLetsTheAgentThroughAndOnlyItsTileIsRebuilt) {
    // A wall across the level at x = 0 with a doorway 2 units wide at z = 0, shut by a door.
    world.Load(SceneOf({GroundObject(), WallObject("WallSouth", 0.0f, -8.0f, Vec3(0.6f, 3.0f, 14.0f)),
                        WallObject("WallNorth", 0.0f, 8.0f, Vec3(0.6f, 3.0f, 14.0f)),
                        WallObject("Door", 0.0f, 0.0f, Vec3(0.6f, 3.0f, 2.0f)),
                        AgentObject("Agent", Vec3(-6.0f, 0.0f, 0.0f))}));
    SceneObject& agentObject = Object("Agent");
    NavigationAgent& agent = *agentObject.Get<NavigationAgent>();
    const Vec3 destination(6.0f, 0.0f, 0.0f);
    agent.SetDestination(destination);
    world.Step(4.0);
    EXPECT_LT(agentObject.Position().x, -0.3f) << "the shut door holds it on its side";
    EXPECT_GT(agentObject.Position().x, -1.5f) << "as near as it can get";
    EXPECT_TRUE(agent.IsPathPartial());
    const Vec3 waiting = agentObject.Position();
    world.Step(3.0);
    // An agent at the end of a partial path must come to rest, not keep searching back and forth.
    EXPECT_LT(glm::distance(agentObject.Position(), waiting), 0.01f) << "and it waits there without shuffling";

    // Far corners of the level and the door's own tile.
    const std::vector<Vec3> elsewhere = {Vec3(-13.0f, 0.0f, -13.0f), Vec3(13.0f, 0.0f, 13.0f),
                                         Vec3(-13.0f, 0.0f, 13.0f), Vec3(13.0f, 0.0f, -13.0f)};
    const std::vector<int> before = BuildCounts(elsewhere);
    const int doorTile = Nav().TileBuildCount(Vec3(0.0f));
    EXPECT_EQ(doorTile, 1);

    auto* door = Object("Door").Get<Collider>();
    // Switched off before the rescan, which reads the colliders as they are at the call; in the
    // other order the tile would be built with the door still in it.
    door->SetEnabled(false);
    Navigation::Rescan(world.scene(), door->GetBounds());
    // No frame runs between the rescan and these checks, so the rebuild has to show when the call
    // returns.
    EXPECT_EQ(Nav().TileBuildCount(Vec3(0.0f)), doorTile + 1);
    EXPECT_EQ(BuildCounts(elsewhere), before) << "tiles away from the door are not rebuilt";

    // The destination is not set again: the waiting agent has to notice the changed mesh and
    // finish its walk.
    world.Step(5.0);
    EXPECT_LT(Across(agentObject.Position(), destination), 0.2f) << "walked through the doorway";
    EXPECT_FALSE(agent.IsPathPartial());
}

// Border and ground are both 40 deep, so once closed the border leaves no way round at its ends.
// The agent is already on its way when that happens, so its path has to be cut short under way.
TEST_F(NavigationRescanTest, AClosedBorderStopsTheAgentAndOnlyItsTilesAreRebuilt) {
    // The border spans the whole level at x = 0; it starts open (its collider disabled).
    world.Load(SceneOf({GroundObject(40.0f, 40.0f),
                        WallObject("Border", 0.0f, 0.0f, Vec3(0.4f, 3.0f, 40.0f), R"("enabled": false)"),
                        AgentObject("Agent", Vec3(-10.0f, 0.0f, 0.0f))}));
    SceneObject& agentObject = Object("Agent");
    NavigationAgent& agent = *agentObject.Get<NavigationAgent>();
    agent.SetDestination(Vec3(10.0f, 0.0f, 0.0f));
    world.Step(1.0);
    ASSERT_LT(agentObject.Position().x, -4.0f) << "still short of the border";

    const std::vector<Vec3> elsewhere = {Vec3(-15.0f, 0.0f, 0.0f), Vec3(-15.0f, 0.0f, 18.0f), Vec3(15.0f, 0.0f, 0.0f),
                                         Vec3(15.0f, 0.0f, -18.0f)};
    // One point in the middle and one near each end of the border, to show that the rescan covers
    // its whole length.
    const std::vector<Vec3> along = {Vec3(0.0f, 0.0f, -18.0f), Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 18.0f)};
    const std::vector<int> before = BuildCounts(elsewhere);
    const std::vector<int> alongBefore = BuildCounts(along);

    auto* border = Object("Border").Get<Collider>();
    border->SetEnabled(true);
    Navigation::Rescan(world.scene(), border->GetBounds());
    EXPECT_EQ(BuildCounts(elsewhere), before) << "tiles away from the border are not rebuilt";
    // Exactly one more build each: a tile left out would let the agent through, and one built
    // twice would be wasted work.
    for (std::size_t i = 0; i < along.size(); ++i)
        EXPECT_EQ(Nav().TileBuildCount(along[i]), alongBefore[i] + 1) << "tile along the border " << i;

    for (int frame = 0; frame < world.Frames(8.0); ++frame) {
        world.Frame();
        // The border's near face is at x = -0.2. Checking every frame catches an agent that slips
        // across and comes back, which a look at the final position would miss.
        ASSERT_LT(agentObject.Position().x, -0.2f) << "crossed the closed border at frame " << frame;
    }
    EXPECT_GT(agentObject.Position().x, -1.5f) << "walked as near as it can";
    EXPECT_TRUE(agent.IsPathPartial());
}

// The bridge spans x = -5 to 5 between the banks, with its top level with theirs at height 0. At a
// speed of 1 the agent, starting at x = -3, is still on the bridge after a second, so the ground
// goes from right beneath it.
TEST_F(NavigationRescanTest, GroundTakenAwayUnderAWalkingAgentHoldsItAndGivenBackLetsItWalkOn) {
    // The agent walks across a bridge between two banks; the bridge gives way, then returns.
    world.Load(
        SceneOf({test::BoxObject("West", Vec3(-10.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f), R"("walkable": true)"),
                 test::BoxObject("Bridge", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 4.0f), R"("walkable": true)"),
                 test::BoxObject("East", Vec3(10.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f), R"("walkable": true)"),
                 AgentObject("Agent", Vec3(-3.0f, 0.0f, 0.0f), R"("maxSpeed": 1)")}));
    SceneObject& agentObject = Object("Agent");
    NavigationAgent& agent = *agentObject.Get<NavigationAgent>();
    const Vec3 destination(10.0f, 0.0f, 0.0f);
    agent.SetDestination(destination);
    world.Step(1.0);
    ASSERT_TRUE(agent.IsOnNavMesh());

    auto* bridge = Object("Bridge").Get<Collider>();
    bridge->SetEnabled(false);
    Navigation::Rescan(world.scene(), bridge->GetBounds());
    // One frame lets the agent meet the changed mesh before its position is noted; from then on it
    // may not move at all.
    world.Frame();
    const Vec3 stranded = agentObject.Position();
    world.Step(1.0);
    EXPECT_EQ(agentObject.Position(), stranded) << "no ground: it stays where it was";
    EXPECT_FALSE(agent.IsOnNavMesh());

    bridge->SetEnabled(true);
    Navigation::Rescan(world.scene(), bridge->GetBounds());
    // At most 13 units remain at a speed of 1, so 15 seconds leave a little to spare.
    world.Step(15.0);
    EXPECT_LT(Across(agentObject.Position(), destination), 0.2f) << "the bridge is back: it walks on";
}

TEST_F(NavigationRescanTest, BadBoundsAreReportedAndChangeNothing) {
    world.Load(SceneOf({GroundObject()}));
    // The mesh has to exist before its version is noted, or the first build would change it.
    world.Frame();
    const std::uint64_t version = Nav().MeshVersion();
    // Starts after the build, so the two errors counted below come from the two rescans.
    LogCapture log;
    Bounds bad;
    bad.extents = Vec3(1.0f, -1.0f, 1.0f);
    Navigation::Rescan(world.scene(), bad);
    // The extents are made valid again, so the second call fails on the centre alone and each kind
    // of bad value is tested by itself.
    bad.extents = Vec3(1.0f);
    bad.center.x = std::nanf("");
    Navigation::Rescan(world.scene(), bad);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation rescan: the bounds need"));
    EXPECT_EQ(Nav().MeshVersion(), version);
}

}  // namespace
}  // namespace velmora
