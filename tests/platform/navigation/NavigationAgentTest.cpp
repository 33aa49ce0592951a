/*
 * Runs navigation agents in small simulated scenes and checks where they walk, how fast, how they
 * turn and how they halt. A test loads a scene, sets a destination, advances the world by frames
 * or seconds and then reads the object's position and the agent's state. The object's transform
 * and the agent influence each other: walking moves the object, and moving the object carries the
 * agent along. The fixture's tests share one world per test and the global time scale, while the
 * crowd test builds its own worlds to compare two runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/navigation/NavigationScenes.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::AgentObject;
using test::GroundObject;
using test::SceneOf;
using test::WallObject;

constexpr float kFrame = test::TestWorld::kFrame;

// Distance on the ground plane only, so a small difference in height does not count against
// arrival.
float Across(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// With x as the first argument of atan2, facing +z gives 0 degrees, +x gives 90 and -x gives -90.
// Results lie within -180 to 180, so differences across that seam need wrapping.
float YawOf(const Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

class NavigationAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before any Load in a test body, because the scenes contain
        // physics and navigation components.
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
    }
    // The scale is global and one test sets it to 0. Restoring it here also covers a test that
    // ends early on a failed ASSERT, which would otherwise leave time standing still for the next
    // one.
    void TearDown() override { GameTime::scale = 1.0f; }

    // The name must be in the scene loaded last, as the result of Find is dereferenced directly.
    // The same goes for the component in Agent.
    SceneObject& Object(const char* name) { return *world.scene().Find(name); }
    NavigationAgent& Agent(const char* name = "Agent") { return *Object(name).Get<NavigationAgent>(); }

    test::TestWorld world;
};

// The straight line from x = -5 to x = 5 runs through the middle of the wall, so arriving requires
// a detour past z = 8 or z = -8.
TEST_F(NavigationAgentTest, WalksAroundAWallToItsDestinationAndStopsThere) {
    world.Load(SceneOf({GroundObject(), WallObject("Wall", 0.0f, 0.0f, Vec3(1.0f, 2.0f, 16.0f)),
                        AgentObject("Agent", Vec3(-5.0f, 0.0f, 0.0f))}));
    const Vec3 destination(5.0f, 0.0f, 0.0f);
    Agent().SetDestination(destination);

    float widest = 0.0f;
    int arrivedAt = -1;
    // The loop runs its full 10 seconds even after arrival, so the checks after it also show that
    // the agent stays at its destination.
    for (int frame = 1; frame <= world.Frames(10.0); ++frame) {
        world.Frame();
        const Vec3 p = Object("Agent").Position();
        // The wall spans |x| <= 0.5, |z| <= 8; the agent's centre keeps most of its radius off it.
        ASSERT_FALSE(std::abs(p.x) < 0.7f && std::abs(p.z) < 8.2f)
            << "inside the wall at frame " << frame << ": " << p.x << ", " << p.z;
        ASSERT_NEAR(p.y, 0.0f, 1e-3f) << "off the ground at frame " << frame;
        widest = std::max(widest, std::abs(p.z));
        // Keeps only the first frame within 0.2 units, as arrivedAt is no longer negative
        // afterwards.
        if (arrivedAt < 0 && Across(p, destination) < 0.2f) arrivedAt = frame;
    }
    EXPECT_GT(widest, 8.0f) << "it went around the end of the wall";
    ASSERT_GT(arrivedAt, 0) << "never arrived";
    // Around the wall's end is about 20.6 units: at 3.5 units per second, with speeding up
    // and turning, well under 8 seconds.
    EXPECT_LT(arrivedAt * kFrame, 8.0f);
    EXPECT_LT(Across(Object("Agent").Position(), destination), 0.2f);
    EXPECT_TRUE(Agent().IsStopped());
    EXPECT_LT(Agent().RemainingDistance(), 0.2f);
    EXPECT_FALSE(Agent().IsPathPartial());
}

// Walking from x = -6 toward x = 4 with a stopping distance of 2 should end near x = 2. Moving the
// destination to 4.2 makes the gap about 2.2, which is not enough to set off again, while 9 leaves
// about 7 and brings the agent to roughly x = 7.
TEST_F(NavigationAgentTest, AStoppingDistanceHaltsItShortAndItWalksOnWhenTheDestinationMovesAway) {
    world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(-6.0f, 0.0f, 0.0f))}));
    Agent().stoppingDistance = 2.0f;
    Agent().SetDestination(Vec3(4.0f, 0.0f, 0.0f));
    world.Step(6.0);
    const Vec3 stood = Object("Agent").Position();
    EXPECT_NEAR(Across(stood, Vec3(4.0f, 0.0f, 0.0f)), 2.0f, 0.35f) << "about 2 units short";
    EXPECT_TRUE(Agent().IsStopped());
    EXPECT_TRUE(Agent().HasDestination()) << "it keeps where it was going";

    Agent().SetDestination(Vec3(4.2f, 0.0f, 0.0f));  // within the margin: it stays
    world.Step(1.0);
    EXPECT_LT(Across(Object("Agent").Position(), stood), 0.05f);

    Agent().SetDestination(Vec3(9.0f, 0.0f, 0.0f));
    world.Step(4.0);
    EXPECT_NEAR(Across(Object("Agent").Position(), Vec3(9.0f, 0.0f, 0.0f)), 2.0f, 0.35f) << "walked on";
}

// Each row pairs a way of stopping with its undoing, and all go through the same sequence: walk,
// stop, hold, resume, arrive. Positions are compared exactly while held, so even a slight drift
// fails.
TEST_F(NavigationAgentTest, EachWayOfStoppingHoldsTheAgentAtOnceAndItWalksOnAfterwards) {
    struct Row {
        const char* name;
        std::function<void(SceneObject&)> stop;
        std::function<void(SceneObject&)> resume;
        bool reportsStanding;  // Velocity and IsStopped tell that it stands
    } rows[] = {
        {"can-move off", [](SceneObject& o) { o.Get<NavigationAgent>()->canMove = false; },
         [](SceneObject& o) { o.Get<NavigationAgent>()->canMove = true; }, true},
        {"agent disabled", [](SceneObject& o) { o.Get<NavigationAgent>()->SetEnabled(false); },
         [](SceneObject& o) { o.Get<NavigationAgent>()->SetEnabled(true); }, true},
        {"object deactivated", [](SceneObject& o) { o.SetActive(false); }, [](SceneObject& o) { o.SetActive(true); },
         true},
        {"time scale 0", [](SceneObject&) { GameTime::scale = 0.0f; }, [](SceneObject&) { GameTime::scale = 1.0f; },
         false},
    };
    const Vec3 destination(6.0f, 0.0f, 0.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loading anew puts the agent back at x = -6 for every row, so the references below are
        // fetched after it.
        world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(-6.0f, 0.0f, 0.0f))}));
        SceneObject& object = Object("Agent");
        NavigationAgent& agent = *object.Get<NavigationAgent>();
        agent.SetDestination(destination);
        world.Step(1.0);
        ASSERT_GT(object.Position().x, -5.0f) << "walking before it is stopped";

        row.stop(object);
        const Vec3 held = object.Position();
        world.Frame();
        EXPECT_EQ(object.Position(), held) << "stops in the frame it is told to";
        world.Step(1.0);
        EXPECT_EQ(object.Position(), held);
        EXPECT_TRUE(agent.HasDestination());
        EXPECT_LT(Across(agent.Destination(), destination), 1e-3f) << "keeps its destination";
        // With the time scale at 0 the agent itself was not told to stop, so that row makes no
        // demand on its reported velocity or stopped state.
        if (row.reportsStanding) {
            EXPECT_TRUE(agent.IsStopped());
            EXPECT_EQ(agent.Velocity(), Vec3(0.0f));
        }

        row.resume(object);
        world.Frame();
        EXPECT_GT(object.Position().x, held.x) << "walks on toward its destination";
        // At most one frame of walking, with 1% tolerance. A larger step would mean that the agent
        // had gone on moving unseen during the hold and the object jumped to catch up.
        EXPECT_LT(Across(object.Position(), held), agent.maxSpeed * kFrame * 1.01f) << "from where it stood";
        world.Step(5.0);
        EXPECT_LT(Across(object.Position(), destination), 0.2f);
    }
}

TEST_F(NavigationAgentTest, KeepsToItsMaximumSpeedAndReachesIt) {
    struct Row {
        float speed;
        float laterSpeed;  // set after 2 s when above 0
        float walk;        // distance to the destination, straight along +x
    } rows[] = {{1.5f, 0.0f, 10.0f}, {3.5f, 0.0f, 22.0f}, {6.0f, 0.0f, 26.0f}, {4.0f, 2.0f, 20.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "maxSpeed " << row.speed << " then " << row.laterSpeed);
        world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(-13.0f, 0.0f, 0.0f),
                                                        R"("maxSpeed": )" + std::to_string(row.speed))}));
        SceneObject& object = Object("Agent");
        NavigationAgent& agent = *object.Get<NavigationAgent>();
        const Vec3 destination(-13.0f + row.walk, 0.0f, 0.0f);
        agent.SetDestination(destination);

        std::vector<float> steps;  // distance walked in each frame
        Vec3 last = object.Position();
        float limit = row.speed;
        float settledAfter = 1.0f;  // seconds to speed up
        for (int frame = 1; frame <= world.Frames(9.0); ++frame) {
            // The speed is changed in mid-walk, before the frame is simulated, to show that a
            // running agent takes up a new limit.
            if (row.laterSpeed > 0.0f && frame == world.Frames(2.0)) {
                agent.maxSpeed = row.laterSpeed;
                limit = row.laterSpeed;
                settledAfter = 2.5f;  // and half a second to slow down
            }
            world.Frame();
            const Vec3 p = object.Position();
            const float step = glm::distance(p, last);
            last = p;
            const float t = static_cast<float>(frame) * kFrame;
            // Rows with a constant speed are held to the limit from the first frame. The row that
            // changes speed is checked only once settled, since it may exceed the new limit while
            // slowing down.
            if (t > settledAfter || row.laterSpeed == 0.0f) {
                ASSERT_LE(step, limit * kFrame * 1.01f + 1e-5f) << "too fast at " << t << " s";
            }
            // Half-second windows on the way, once up to speed and before the slow-down at the end.
            if (t > settledAfter && agent.RemainingDistance() > 2.0f) steps.push_back(step);
            // Thirty frames at 60 per second make the half second divided by below. Averaging lets
            // a single slow frame pass: at a limit of 3.5 the mean must reach 3.325.
            if (steps.size() == 30) {
                float walked = 0.0f;
                for (float s : steps) walked += s;
                EXPECT_GE(walked / 0.5f, limit * 0.95f) << "slower than its maximum speed at " << t << " s";
                steps.clear();
            }
        }
        EXPECT_LT(Across(object.Position(), destination), 0.2f);
    }
}

// Each row moves the object from outside while the agent is under way. The returned position is
// taken after the last move, so the frame that follows shows whether the agent accepts it or pulls
// the object back.
TEST_F(NavigationAgentTest, AMovedObjectTakesItsAgentAlongAndTheAgentGoesOnFromThere) {
    const Vec3 destination(8.0f, 0.0f, 3.0f);
    struct Row {
        const char* name;
        // Moves the object (possibly over several frames) and says where it now stands.
        std::function<Vec3(test::TestWorld&, SceneObject&)> move;
    } rows[] = {
        {"pushed aside",
         [](test::TestWorld&, SceneObject& o) {
             o.SetPosition(o.Position() + Vec3(0.0f, 0.0f, -1.5f));
             return o.Position();
         }},
        {"teleported across the level",
         [](test::TestWorld&, SceneObject& o) {
             o.SetPosition(Vec3(4.0f, 0.0f, -10.0f));
             return o.Position();
         }},
        {"lunging forward over several frames",
         [](test::TestWorld& w, SceneObject& o) {
             const Vec3 start = o.Position();
             for (int i = 0; i < 9; ++i) {
                 // Every push is added to the position the previous frame left. Nine pushes give
                 // 1.35 units, and the agent's own walking comes on top, hence a total strictly
                 // above that.
                 o.SetPosition(o.Position() + Vec3(0.15f, 0.0f, 0.0f));
                 w.Frame();
             }
             EXPECT_GT(o.Position().x, start.x + 1.35f) << "every push carried the agent";
             // The tenth push has no frame after it here, leaving it for the caller's Frame to
             // process.
             o.SetPosition(o.Position() + Vec3(0.15f, 0.0f, 0.0f));
             return o.Position();
         }},
        {"jumping while it cannot move",
         [](test::TestWorld& w, SceneObject& o) {
             auto* agent = o.Get<NavigationAgent>();
             // While held, the agent must still follow the object to its new place and not bring
             // it back, so half a second passes before it may move again.
             agent->canMove = false;
             o.SetPosition(Vec3(-2.0f, 0.0f, 8.0f));
             w.Step(0.5);
             EXPECT_EQ(o.Position(), Vec3(-2.0f, 0.0f, 8.0f)) << "landed where it jumped to";
             agent->canMove = true;
             return o.Position();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(-8.0f, 0.0f, 0.0f))}));
        SceneObject& object = Object("Agent");
        object.Get<NavigationAgent>()->SetDestination(destination);
        world.Step(1.0);

        const Vec3 moved = row.move(world, object);
        world.Frame();
        // One frame at 3.5 units per second is about 0.058 units, so being pulled back toward the
        // old place would show clearly.
        EXPECT_LT(Across(object.Position(), moved), 3.5f * kFrame * 1.01f) << "goes on from the new place";
        world.Step(7.0);
        EXPECT_LT(Across(object.Position(), destination), 0.2f) << "and still arrives";
    }
}

TEST_F(NavigationAgentTest, TurnsItsObjectTowardWhereItWalksOnlyWhileItWalks) {
    world.Load(SceneOf({GroundObject(), AgentObject("Agent", Vec3(0.0f, 0.0f, -8.0f), R"("angularSpeed": 180)")}));
    SceneObject& object = Object("Agent");
    NavigationAgent& agent = Agent();
    ASSERT_NEAR(YawOf(object.Forward()), 0.0f, 1e-3f);
    agent.SetDestination(Vec3(8.0f, 0.0f, -8.0f));  // along +x, a quarter turn to the right

    float yaw = YawOf(object.Forward());
    for (int frame = 1; frame <= world.Frames(1.0); ++frame) {
        world.Frame();
        const float now = YawOf(object.Forward());
        // At 180 degrees per second a frame allows 3 degrees. The remainder wraps the difference:
        // going from 179 to -179 counts as 2 degrees, not 358.
        ASSERT_LE(std::abs(std::remainder(now - yaw, 360.0f)), 180.0f * kFrame + 1e-2f)
            << "turns no faster than its angular speed, frame " << frame;
        ASSERT_NEAR(object.Forward().y, 0.0f, 1e-5f) << "turns about the vertical only";
        yaw = now;
    }
    EXPECT_NEAR(yaw, 90.0f, 2.0f) << "faces along +x after half a second of turning";

    world.Step(4.0);
    ASSERT_TRUE(agent.IsStopped());
    // This facing differs from the +x direction it last walked in, so any turning back while it
    // stands would show.
    object.SetRotation(YawRotation(-135.0f));
    world.Step(1.0);
    EXPECT_NEAR(YawOf(object.Forward()), -135.0f, 1e-3f) << "standing, it leaves the facing alone";

    agent.canMove = false;
    // The new destination lies toward -x and +z, at a yaw of about -45, so an agent that turned
    // while held would leave -135.
    agent.SetDestination(Vec3(-8.0f, 0.0f, 8.0f));
    world.Step(0.5);
    EXPECT_NEAR(YawOf(object.Forward()), -135.0f, 1e-3f) << "held, it does not turn either";
}

// Two engines in turn, so no fixture.
TEST(NavigationCrowdTest, AgentsGoingToOnePlaceKeepApartAndRunTheSameEveryTime) {
    // More agents than the crowd first makes room for.
    const auto run = [] {
        test::TestWorld w;
        std::string objects = GroundObject(40.0f, 40.0f);
        for (int i = 0; i < 40; ++i) {
            // Five columns 1.2 apart and rows 1.5 apart; i / 5 is an integer division that picks
            // the row. Agent 7, for example, gets column 2 and row 1 and starts at x = -11.6, z =
            // -4.5.
            const Vec3 at(-14.0f + static_cast<float>(i % 5) * 1.2f, 0.0f, -6.0f + static_cast<float>(i / 5) * 1.5f);
            objects += ",\n" + AgentObject("Agent" + std::to_string(i), at);
        }
        w.Load(R"({"objects": [)" + objects + "]}");
        std::vector<SceneObject*> all;
        for (int i = 0; i < 40; ++i) {
            all.push_back(w.scene().Find("Agent" + std::to_string(i)));
            // One shared destination draws all the paths together, so the agents have to make way
            // for each other.
            all.back()->Get<NavigationAgent>()->SetDestination(Vec3(10.0f, 0.0f, 0.0f));
        }
        std::vector<Vec3> start;
        for (SceneObject* o : all) start.push_back(o->Position());
        w.Step(4.0);
        std::vector<Vec3> end;
        for (std::size_t i = 0; i < all.size(); ++i) {
            end.push_back(all[i]->Position());
            EXPECT_GT(Across(end[i], start[i]), 4.0f) << "agent " << i << " walked, in the throng";
        }
        float nearest = 1e9f;
        // Compares each pair once, 780 pairs for 40 agents, and keeps the smallest gap.
        for (std::size_t i = 0; i < end.size(); ++i)
            for (std::size_t j = i + 1; j < end.size(); ++j) nearest = std::min(nearest, Across(end[i], end[j]));
        EXPECT_GT(nearest, 0.4f) << "no two agents stand inside each other";
        return end;
    };
    // There is no fixture SetUp here, so the types are registered by hand before the first run
    // loads its scene.
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    const std::vector<Vec3> first = run();
    const std::vector<Vec3> second = run();
    // Compares the end positions exactly, without tolerance. Each run has a world of its own,
    // destroyed when the lambda returns, so state left over from the first run or a varying order
    // of updates would show up as a difference.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace velmora
