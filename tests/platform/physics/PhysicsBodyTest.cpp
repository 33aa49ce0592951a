// How physics bodies move: pushes that slide and fade, gravity, frozen rotation, kinematic
// bodies, placements set by code, and being pushed out of solid geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The length of a physics step, 50 to the second. The damping test recomputes the motion with it,
// so it has to equal the step the engine runs at.
constexpr float kStep = 1.0f / 50.0f;

class PhysicsBodyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhysicsTypes(); }
    SceneObject& Find(const char* path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // For objects that carry a body themselves; a child that only has a collider has none to
    // return.
    PhysicsBody& Body(const char* path) { return *Find(path).Get<PhysicsBody>(); }
    test::TestWorld world;
};

TEST_F(PhysicsBodyTest, APushSlidesOnAndFadesByItsDamping) {
    struct Row {
        float damping;
    } rows[] = {{0.0f}, {0.5f}, {3.0f}};
    // Loading again for each row puts the hero back at the origin, which the distance check relies
    // on.
    for (const Row& row : rows) {
        SCOPED_TRACE("linearDamping " + std::to_string(row.damping));
        world.Load(R"({"objects": [{"name": "Hero", "components": [
            {"type": "PhysicsBody", "useGravity": false, "linearDamping": )" +
                   std::to_string(row.damping) + R"(}, {"type": "Collider"}]}]})");
        Body("Hero").SetVelocity({10.0f, 0.0f, 0.0f});
        world.Step(1.0);  // 50 physics steps

        // Each step keeps 1 / (1 + damping × step) of the velocity, then moves by it.
        const float keep = 1.0f / (1.0f + row.damping * kStep);
        // Replays the engine's steps in the same order, damping first and then moving; moving
        // first would give a longer distance. With damping 3 a step keeps 1 / 1.06, about 0.943,
        // so after 50 steps the speed is about 0.54 and the distance about 3.15.
        float speed = 10.0f, distance = 0.0f;
        for (int i = 0; i < 50; ++i) {
            speed *= keep;
            distance += speed * kStep;
        }
        EXPECT_NEAR(Body("Hero").Velocity().x, speed, 1e-3f);
        EXPECT_NEAR(Find("Hero").Position().x, distance, 1e-3f);
        EXPECT_EQ(Find("Hero").Position().y, 0.0f);
        const float before = Body("Hero").Velocity().x;
        world.Step(1.0);
        // Without damping the speed must still be exactly 10 after two seconds, so this case is
        // compared without a tolerance.
        if (row.damping > 0.0f)
            EXPECT_LT(Body("Hero").Velocity().x, before);
        else
            EXPECT_EQ(Body("Hero").Velocity().x, 10.0f);
    }
}

TEST_F(PhysicsBodyTest, APushIntoAWallSlidesAlongIt) {
    world.Load(R"({"objects": [
        {"name": "Hero", "components": [{"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}]},
        {"name": "Wall", "position": [0, 0, 2], "components": [{"type": "Collider", "size": [20, 4, 1]}]}
    ]})");
    // A diagonal push: z is blocked after 1 unit, at 0.2 s, while x has the whole second to cover
    // 5 units. Friction against the wall would show up as a shorter x.
    Body("Hero").SetVelocity({5.0f, 0.0f, 5.0f});
    world.Step(1.0);
    const Vec3 p = Find("Hero").Position();
    EXPECT_NEAR(p.z, 1.0f, 0.01f) << "stopped at the wall's face (1.5) less half its size";
    // The tolerance above would allow a hero slightly inside the wall; this check does not.
    EXPECT_LE(p.z, 1.0f);
    EXPECT_NEAR(p.x, 5.0f, 0.01f) << "the sideways part of the push goes on";
    EXPECT_NEAR(Body("Hero").Velocity().z, 0.0f, 1e-3f) << "the part into the wall is gone";
    EXPECT_NEAR(Body("Hero").Velocity().x, 5.0f, 1e-3f);
    // The wall has a collider but no body, so being pushed against must not shift it.
    EXPECT_EQ(Find("Wall").Position(), Vec3(0.0f, 0.0f, 2.0f));
}

TEST_F(PhysicsBodyTest, WithoutGravityABodyStaysPutAndWithItFallsToTheGroundAndRests) {
    world.Load(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [20, 1, 20]}]},
        {"name": "Floater", "position": [0, 3, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}]},
        {"name": "Faller", "position": [3, 3, 0], "components": [
            {"type": "PhysicsBody"}, {"type": "Collider", "shape": "sphere"}]}
    ]})");
    world.Step(0.5);
    // The formula gives about 1.77. Stepping that updates the velocity before the position falls a
    // little further, 9.81 × 0.02² × 325 = 1.275 over 25 steps, and so ends near 1.72. The
    // tolerance of 0.1 covers that difference.
    EXPECT_NEAR(Find("Faller").Position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f) << "free fall for half a second";
    // The sphere has 2.5 units to fall before it touches, which takes about 0.71 s, so at 2 s in
    // all it has had time to come to rest.
    world.Step(1.5);
    EXPECT_EQ(Find("Floater").Position(), Vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Body("Floater").Velocity(), Vec3(0.0f));
    EXPECT_NEAR(Find("Faller").Position().y, 0.5f, 0.01f) << "resting on the ground, not in it";
    // Sinking in is held to a far tighter limit than the check above, which would accept a
    // hundredth of a unit.
    EXPECT_GE(Find("Faller").Position().y, 0.5f - 1e-4f);
    EXPECT_NEAR(Body("Faller").Velocity().y, 0.0f, 1e-4f);
    EXPECT_EQ(Find("Faller").Position().x, 3.0f);
}

TEST_F(PhysicsBodyTest, FrozenRotationKeepsABodyUprightWhateverItsAngularVelocity) {
    world.Load(R"({"objects": [
        {"name": "Free", "components": [{"type": "PhysicsBody", "useGravity": false, "angularDamping": 0},
                                        {"type": "Collider"}]},
        {"name": "Frozen", "position": [5, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false, "angularDamping": 0, "freezeRotation": true},
            {"type": "Collider"}]}
    ]})");
    // Pi radians per second, so one second of stepping makes half a turn. The scene sets angular
    // damping to 0 because any damping would leave the turn short.
    const float halfTurn = 3.14159265f;
    Body("Free").SetAngularVelocity({0.0f, halfTurn, 0.0f});
    Body("Frozen").SetAngularVelocity({0.0f, halfTurn, 0.0f});
    // A second axis, through the adding call, so that both ways of giving a spin are shown to have
    // no effect on a frozen body.
    Body("Frozen").AddAngularVelocity({halfTurn, 0.0f, 0.0f});
    world.Step(1.0);
    const Vec3 free = Find("Free").Forward();
    EXPECT_NEAR(free.z, -1.0f, 1e-3f) << "half a turn in a second";
    // Compared exactly: a frozen rotation must not pick up even rounding drift from the steps.
    EXPECT_EQ(Find("Frozen").Rotation(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Find("Frozen").Position(), Vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsBodyTest, AKinematicBodyMovesOnlyThroughItsPlacementAndStopsOthers) {
    world.Load(R"({"objects": [
        {"name": "Door", "components": [{"type": "PhysicsBody", "isKinematic": true}, {"type": "Collider"}]},
        {"name": "Hero", "position": [-3, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}]}
    ]})");
    // The door gets a velocity across the hero's path. If the steps applied it, the door would
    // slide 4 units away and the hero would pass.
    Body("Door").SetVelocity({0.0f, 0.0f, 4.0f});
    Body("Hero").SetVelocity({4.0f, 0.0f, 0.0f});
    world.Step(1.0);
    EXPECT_EQ(Find("Door").Position(), Vec3(0.0f)) << "velocity and gravity leave it where it is";
    EXPECT_EQ(Body("Door").Velocity(), Vec3(0.0f, 0.0f, 4.0f)) << "what was set reads back";
    // The door's face is at x -0.5 and the hero's half size is 0.5, so it stops at -1 after 2
    // units, about half way through the second.
    EXPECT_NEAR(Find("Hero").Position().x, -1.0f, 0.01f) << "the hero stops at the door";
    // Opens the way by moving the door aside. The hero still has to stay, because the contact took
    // its velocity and nothing has pushed it since.
    Find("Door").SetPosition({0.0f, 0.0f, 5.0f});
    world.Step(0.5);
    EXPECT_NEAR(Find("Hero").Position().x, -1.0f, 0.01f) << "its velocity into the door was used up";
}

TEST_F(PhysicsBodyTest, APlacementWrittenEachFrameAndAPushAddUp) {
    // The way a navigation agent and an attack lunge meet: the agent writes the position every
    // frame, the push moves the body during the steps, and neither undoes the other.
    world.Load(R"({"objects": [
        {"name": "Enemy", "components": [{"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}]}
    ]})");
    SceneObject& enemy = Find("Enemy");
    Body("Enemy").SetVelocity({5.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        // Reads the position back each frame before adding to it, so the movement the steps made
        // is kept. Writing a path of its own from the start position would wipe out the push.
        enemy.SetPosition(enemy.Position() + Vec3(0.0f, 0.0f, 3.0f / 60.0f));
        world.Frame();
    }
    // One second holds 60 frames but only 50 steps, each worth 0.1 units here, so some frames pass
    // without a step. A step lost to the placement written in between would miss the expected 5 by
    // far more than the tolerance.
    EXPECT_NEAR(enemy.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(enemy.Position().z, 3.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, APlacementInsideAWallIsPushedBackOutAtTheNextStep) {
    world.Load(R"({"objects": [
        {"name": "Wall", "position": [1.5, 0, 0], "components": [{"type": "Collider", "size": [1, 4, 4]}]},
        {"name": "Hero", "components": [{"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "capsule"}]}
    ]})");
    // Lets the hero settle at its starting place first, so that what follows is a move of a body
    // already in the simulation.
    world.Frame();
    world.Frame();
    Find("Hero").SetPosition({0.8f, 0.0f, 0.0f});  // a walk step 0.3 into the wall's face at 1.0
    // A frame is shorter than a physics step, so a single one may run no step at all. Two together
    // last longer than a step and are sure to contain one.
    world.Frame();
    world.Frame();
    // The capsule's radius of 0.5 must end at the wall's face at 1.0, so the centre goes back from
    // 0.8 to 0.5.
    EXPECT_NEAR(Find("Hero").Position().x, 0.5f, 0.01f);
    EXPECT_NEAR(Find("Hero").Position().z, 0.0f, 1e-3f);
    EXPECT_EQ(Find("Wall").Position(), Vec3(1.5f, 0.0f, 0.0f));
}

TEST_F(PhysicsBodyTest, TwoBodiesPlacedOverlappingShareTheSeparationByMass) {
    world.Load(R"({"objects": [
        {"name": "Light", "components": [{"type": "PhysicsBody", "useGravity": false, "mass": 1}, {"type": "Collider"}]},
        {"name": "Heavy", "position": [0.6, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false, "mass": 3}, {"type": "Collider"}]}
    ]})");
    // Two boxes 1 wide with centres 0.6 apart overlap by 0.4. Each moves in proportion to the
    // other's mass: the light one by 0.4 × 3 / 4 = 0.3, the heavy one by 0.1, which leaves the
    // centres exactly 1 apart.
    world.Frame();
    world.Frame();
    EXPECT_NEAR(Find("Light").Position().x, -0.3f, 0.01f) << "three quarters of the 0.4 overlap";
    EXPECT_NEAR(Find("Heavy").Position().x, 0.7f, 0.01f) << "one quarter";
}

TEST_F(PhysicsBodyTest, ABodyCarriesTheCollidersOfItsChildren) {
    world.Load(R"({"objects": [
        {"name": "Bat", "components": [{"type": "PhysicsBody", "useGravity": false}],
         "children": [{"name": "Body", "position": [0, 0, 2], "components": [{"type": "Collider"}]}]},
        {"name": "Wall", "position": [0, 0, 5.5], "components": [{"type": "Collider", "size": [4, 4, 1]}]}
    ]})");
    Body("Bat").SetVelocity({0.0f, 0.0f, 5.0f});
    world.Step(1.0);
    // The box sits 2 ahead of its body and reaches another 0.5, so the body stops at 5 - 0.5 - 2 =
    // 2.5. At 5 units per second it would otherwise be at 5 by now.
    EXPECT_NEAR(Find("Bat").Position().z, 2.5f, 0.01f) << "the child's box meets the wall at 5";
    EXPECT_NEAR(Find("Bat/Body").Position().z, 4.5f, 0.01f);
    // A collider counts as static only when no body carries it. Here the body is on the parent,
    // and that is enough.
    EXPECT_FALSE(Find("Bat/Body").Get<Collider>()->IsStatic());
    EXPECT_TRUE(Find("Wall").Get<Collider>()->IsStatic());
}

TEST_F(PhysicsBodyTest, ABodyAddedAtRunTimeTakesOverItsObjectsCollider) {
    world.Load(R"({"objects": [
        {"name": "Crate", "components": [{"type": "Collider"}]},
        {"name": "Wall", "position": [3, 0, 0], "components": [{"type": "Collider"}]}
    ]})");
    // Runs a frame while the crate has no body, so that its collider is first taken up as a static
    // one.
    world.Frame();
    PhysicsBody& body = Find("Crate").Add<PhysicsBody>();
    // Set before any step runs, since there is no ground here and the crate would start to fall.
    body.useGravity = false;
    body.SetVelocity({4.0f, 0.0f, 0.0f});
    world.Step(1.0);
    // The wall's face is at 2.5, less half the crate's size. Unstopped, the crate would have
    // reached 4.
    EXPECT_NEAR(Find("Crate").Position().x, 2.0f, 0.01f) << "moved, and stopped by the wall it was once static beside";
}

// One run of a busy little scene: bodies pushed into each other, a wall, the ground, gravity.
std::vector<float> RunOnce() {
    // A world of its own for every run, so nothing left over from an earlier run can influence the
    // next.
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [20, 1, 20]}]},
        {"name": "Wall", "position": [4, 1, 0], "components": [{"type": "Collider", "size": [1, 2, 10]}]},
        {"name": "A", "position": [-2, 0.5, 0], "components": [{"type": "PhysicsBody", "freezeRotation": true,
            "linearDamping": 1}, {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1}]},
        {"name": "B", "position": [0, 0.5, 0.2], "components": [{"type": "PhysicsBody", "mass": 2},
            {"type": "Collider", "shape": "sphere"}]},
        {"name": "C", "position": [2, 0.5, -0.3], "components": [{"type": "PhysicsBody", "linearDamping": 0.5},
            {"type": "Collider", "size": [0.8, 1, 0.8]}]},
        {"name": "Zone", "position": [1, 0.5, 0], "components": [{"type": "Collider", "size": [1, 1, 1], "isTrigger": true}]}
    ]})");
    // The names and the pushes below are matched by index.
    const char* names[] = {"A", "B", "C"};
    const Vec3 pushes[] = {{9.0f, 0.0f, 0.5f}, {6.0f, 2.0f, -0.4f}, {-3.0f, 0.0f, 1.0f}};
    std::vector<float> trace;
    for (int frame = 0; frame < 180; ++frame) {
        // Pushes at frames 0, 40, 80, 120 and 160, so the bodies are stirred up again before they
        // can all come to rest and the contacts keep changing.
        if (frame % 40 == 0)
            for (int i = 0; i < 3; ++i) world.scene().Find(names[i])->Get<PhysicsBody>()->AddVelocity(pushes[i]);
        world.Frame();
        for (const char* n : names) {
            const Vec3 p = world.scene().Find(n)->Position();
            // Records every frame and not just the end, so two runs that part and meet again still
            // count as different: 180 frames × 3 bodies × 3 coordinates make 1620 numbers.
            trace.insert(trace.end(), {p.x, p.y, p.z});
        }
    }
    return trace;
}

TEST(PhysicsDeterminism, TheSameSceneAndInputsGiveTheSameMotion) {
    RegisterPhysicsTypes();
    const std::vector<float> first = RunOnce();
    const std::vector<float> second = RunOnce();
    // Exact equality of all the numbers, with no tolerance: the same inputs must give the same
    // floats, not merely close ones.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[first.size() - 3]) << "the bodies did move";
}

}  // namespace
}  // namespace velmora
