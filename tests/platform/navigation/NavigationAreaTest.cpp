// Navigation areas: costly ground that agents walk round where a way round exists and cross
// where it is the only way; switched on and off at run time without a rebuild; cut into the
// mesh where it turns up anew.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/navigation/NavigationScenes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::AgentObject;
using test::GroundObject;
using test::Json;
using test::SceneOf;
using test::WallObject;

// Height is left out, so an agent that stands slightly above or below a target point still counts
// as being at it.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The level: a corridor from x = -15 to 15 between walls at z = -6.3 and 6.3, split along
// x = -8 .. 8 by a wall at z = 0 into a south and a north lane. The trap lies across the whole
// south lane at x = 0, 2 units wide.
const Vec3 kStart(-12.0f, 0.0f, -3.0f);
// Start and end share z = -3, so the straight way is 24 units long, stays in the south lane and
// runs through the trap from x = -1 to 1.
const Vec3 kEnd(12.0f, 0.0f, -3.0f);
// With a depth of 5.7 the trap reaches from z = -6.0 to -0.3, exactly the faces of the south wall
// and the divider, so the south lane has no strip of plain ground beside it.
const Vec3 kTrapCenter(0.0f, 0.0f, -3.15f);
const Vec3 kTrapSize(2.0f, 1.0f, 5.7f);

// A navigation area of `size` standing on the ground at `position`; `fields` adds component
// fields, `objectFields` object keys.
std::string AreaObject(const std::string& name, const Vec3& position, const Vec3& size, float cost,
                       const std::string& fields = "", const std::string& objectFields = "") {
    // Object keys go before the component list and component fields inside it: "active" belongs to
    // the first kind, "enabled" to the second.
    std::string text = R"({"name": ")" + name + R"(", "position": )" + Json(position);
    if (!objectFields.empty()) text += ", " + objectFields;
    // The box centre is raised by half the height so that the area stands on the object's
    // position: a height of 1 gives a centre at 0.5 and a span from 0 to 1.
    text += R"(, "components": [{"type": "NavigationArea", "center": [0, )" + std::to_string(size.y * 0.5f) +
            R"(, 0], "size": )" + Json(size) + R"(, "cost": )" + std::to_string(cost);
    if (!fields.empty()) text += ", " + fields;
    return text + "}]}";
}

// Tests the agent's position as a single point, edges included. Its radius is not counted, so an
// agent that brushes past the trap with its centre outside does not count as being on it.
bool OnTrap(const Vec3& p) {
    return std::abs(p.x - kTrapCenter.x) <= 0.5f * kTrapSize.x && std::abs(p.z - kTrapCenter.z) <= 0.5f * kTrapSize.z;
}

class NavigationAreaTest : public ::testing::Test {
protected:
    // Scene text names its components by type, so the types are registered before a test loads a
    // scene.
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }

    // Loads the scene afresh and points the fixture's pointers at its objects, so it comes before
    // WalkToEnd. A shut north lane gets a block from z = 0.3 to 6.0, which closes it from the
    // divider to the north wall; the way over the trap is then the one left.
    void LoadCorridor(bool northLaneOpen, const std::string& trapFields = "") {
        std::string northLane =
            northLaneOpen ? EmptyWall() : WallObject("NorthBlock", 0.0f, 3.15f, Vec3(0.6f, 3.0f, 5.7f));
        world.Load(
            SceneOf({GroundObject(), WallObject("South", 0.0f, -6.3f, Vec3(30.0f, 3.0f, 0.6f)),
                     WallObject("North", 0.0f, 6.3f, Vec3(30.0f, 3.0f, 0.6f)),
                     WallObject("Divider", 0.0f, 0.0f, Vec3(16.0f, 3.0f, 0.6f)), northLane,
                     AreaObject("Trap", kTrapCenter, kTrapSize, 10.0f, trapFields), AgentObject("Agent", kStart)}));
        // Looked up again after each load, because pointers from an earlier load belong to the
        // scene that was replaced.
        agentObject = world.scene().Find("Agent");
        agent = agentObject->Get<NavigationAgent>();
        trap = world.scene().Find("Trap")->Get<NavigationArea>();
    }
    // SceneOf puts a comma between its entries, so an empty string in place of the block would
    // leave two commas in a row. An object without components keeps the list well formed.
    static std::string EmptyWall() { return test::EmptyObject("NoBlock", Vec3(0.0f)); }

    struct Walk {
        bool arrived = false;
        float length = 0.0f;  // across the ground
        bool steppedOnTrap = false;
    };
    // Runs frames until the agent stands at kEnd, for at most `seconds`; `each` runs after
    // every frame.
    Walk WalkToEnd(double seconds, const std::function<void()>& each = {}) {
        Walk walk;
        // Length is measured from where the agent stands at the call, so a walk joined half way
        // counts just the rest of the way.
        Vec3 last = agentObject->Position();
        walk.arrived = world.RunUntil([&] { return Across(agentObject->Position(), kEnd) < 0.2f; }, seconds,
                                      [&] {
                                          const Vec3 here = agentObject->Position();
                                          walk.length += Across(here, last);
                                          // Sticks once set: a single frame that ends on the trap
                                          // is enough, wherever the agent stands later.
                                          walk.steppedOnTrap = walk.steppedOnTrap || OnTrap(here);
                                          last = here;
                                          if (each) each();
                                      });
        return walk;
    }
    Navigation& Nav() { return world.scene().System<Navigation>(); }

    test::TestWorld world;
    // These three are null until LoadCorridor fills them; tests that load their own scene leave
    // them alone.
    SceneObject* agentObject = nullptr;
    NavigationAgent* agent = nullptr;
    NavigationArea* trap = nullptr;
};

// The same walk is made with one condition changed at a time, so a detour can be put down to the
// live trap together with the open lane. With the lane shut the agent still has to arrive, which
// shows that a cost makes ground dear but does not block it.
TEST_F(NavigationAreaTest, AnAgentGoesRoundALiveTrapWhereItCanAndCrossesWhereItMust) {
    const float straight = Across(kStart, kEnd);
    struct Row {
        const char* what;
        bool northLaneOpen;
        bool trapOn;
        bool goesRound;
    } rows[] = {
        {.what = "a way round", .northLaneOpen = true, .trapOn = true, .goesRound = true},
        {.what = "the way round shut", .northLaneOpen = false, .trapOn = true, .goesRound = false},
        {.what = "the trap switched off", .northLaneOpen = true, .trapOn = false, .goesRound = false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Empty fields leave "enabled" out of the scene text, so the first two rows rely on an
        // area being on by default.
        LoadCorridor(row.northLaneOpen, row.trapOn ? "" : R"("enabled": false)");
        agent->SetDestination(kEnd);
        const Walk walk = WalkToEnd(20.0);
        // A failed arrival ends the whole test here, later rows included, since the length of an
        // unfinished walk says nothing about the route.
        ASSERT_TRUE(walk.arrived) << "stands at " << agentObject->Position().x << ", " << agentObject->Position().z;
        EXPECT_EQ(walk.steppedOnTrap, !row.goesRound);
        if (row.goesRound) {
            // The straight way is 24 units, so a detour has to measure more than 27 and a direct
            // walk less than 24.5. The gap between the limits keeps small swerves from being taken
            // for a detour.
            EXPECT_GT(walk.length, straight + 3.0f) << "round the divider through the north lane";
        } else {
            EXPECT_LT(walk.length, straight + 0.5f) << "straight along the south lane";
        }
    }
}

TEST_F(NavigationAreaTest, SwitchingAnAreaChangesCostsAtOnceWithoutARebuildAndReroutesAWalkingAgent) {
    LoadCorridor(true, R"("enabled": false)");
    agent->SetDestination(kEnd);
    // The mesh is built on the first frame after a load, so costs and build counts are read after
    // it.
    world.Frame();
    EXPECT_EQ(Nav().CostAt(kTrapCenter), 1.0f) << "off, it costs nothing";
    const std::uint64_t meshVersion = Nav().MeshVersion();
    const int trapTileBuilds = Nav().TileBuildCount(kTrapCenter);

    // The agent heads straight for the trap; on the way it is switched on.
    world.Step(1.0);
    // The agent has to have left x = -12 but not come near the trap's edge at x = -1; otherwise
    // switching it on would not test a change of route under way.
    ASSERT_LT(agentObject->Position().x, -6.0f) << "still short of the trap";
    ASSERT_GT(agentObject->Position().x, -11.5f) << "walking";
    // No new destination is set after this, so the agent has to find the new route by itself.
    trap->SetEnabled(true);
    const Walk walk = WalkToEnd(20.0);
    EXPECT_TRUE(walk.arrived);
    EXPECT_FALSE(walk.steppedOnTrap) << "went round once it was on";
    EXPECT_EQ(Nav().CostAt(kTrapCenter), 10.0f);
    EXPECT_EQ(Nav().CostAt(Vec3(0.0f, 0.0f, 3.0f)), 1.0f) << "the north lane stays plain";

    trap->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(Nav().CostAt(kTrapCenter), 1.0f);
    // Compared after the trap went on and off again, so the one check covers both switches.
    EXPECT_EQ(Nav().MeshVersion(), meshVersion) << "no tile was rebuilt";
    EXPECT_EQ(Nav().TileBuildCount(kTrapCenter), trapTileBuilds);
}

TEST_F(NavigationAreaTest, AnAreaTurningUpOnGroundBuiltWithoutItHasItsTilesRebuiltOnceAndRescansKeepIt) {
    // A pooled hazard: inactive at the build, then placed and shown elsewhere.
    world.Load(SceneOf({GroundObject(), AreaObject("Poison", Vec3(-10.0f, 0.0f, -10.0f), Vec3(2.5f, 1.0f, 2.5f), 10.0f,
                                                   "", R"("active": false)")}));
    // Builds the mesh while the area is inactive, so the tile at the spot starts without it and
    // its count of 1 is the base for the checks below.
    world.Frame();
    const Vec3 spot(5.0f, 0.0f, 5.0f);
    EXPECT_EQ(Nav().CostAt(spot), 1.0f);
    const int builds = Nav().TileBuildCount(spot);
    ASSERT_EQ(builds, 1);

    SceneObject& poison = *world.scene().Find("Poison");
    poison.SetPosition(spot);
    poison.SetActive(true);
    world.Frame();
    EXPECT_EQ(Nav().CostAt(spot), 10.0f);
    // The area reaches 1.25 from its centre; this point is 2.5 away, so the raised cost must not
    // spread over the rest of the tile.
    EXPECT_EQ(Nav().CostAt(spot + Vec3(2.5f, 0.0f, 0.0f)), 1.0f) << "beyond its reach and margin";
    EXPECT_EQ(Nav().TileBuildCount(spot), builds + 1);

    poison.SetActive(false);
    world.Frame();
    EXPECT_EQ(Nav().CostAt(spot), 1.0f) << "gone, it costs nothing";
    poison.SetActive(true);
    world.Frame();
    EXPECT_EQ(Nav().CostAt(spot), 10.0f);
    EXPECT_EQ(Nav().TileBuildCount(spot), builds + 1) << "shown again where it was cut: no rebuild";

    Bounds around;
    around.center = spot;
    around.extents = Vec3(0.5f);
    // Both checks follow with no frame between, so the rebuild and the cost have to show as soon
    // as the call returns.
    Navigation::Rescan(world.scene(), around);
    EXPECT_EQ(Nav().TileBuildCount(spot), builds + 2);
    EXPECT_EQ(Nav().CostAt(spot), 10.0f) << "a rescan cuts it again";
}

// Plain ground costs 1, so 0.5 is out of range. The message has to name both the field and the
// limit, so that whoever wrote the scene can find the value.
TEST_F(NavigationAreaTest, ACostBelowPlainGroundIsRefusedByTheLoader) {
    const auto error = world.engine().LoadSceneText(
        SceneOf({GroundObject(), AreaObject("Cheap", Vec3(0.0f), Vec3(2.0f), 0.5f)}), "test scene");
    ASSERT_TRUE(error.has_value());
    const std::string text = error->Text();
    EXPECT_NE(text.find("cost"), std::string::npos) << text;
    EXPECT_NE(text.find("1 or more"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora
