// Physics ray casts: the first collider hit, sight lines through trigger volumes, rays that
// start inside the caster's own collider, and rays that follow moves made just before them.

#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class RayCastTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        // An enemy looking along +z at the hero, with a wall, a trigger volume and a disabled
        // collider in between.
        world.Load(R"({"objects": [
            {"name": "Enemy", "tag": "Enemy", "components": [
                {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "capsule"}]},
            {"name": "Poison", "position": [0, 0, 2], "components": [
                {"type": "Collider", "size": [2, 2, 1], "isTrigger": true}]},
            {"name": "Ghost", "position": [0, 0, 3], "components": [
                {"type": "Collider", "size": [2, 2, 1], "enabled": false}]},
            {"name": "Wall", "tag": "Obstacle", "position": [0, 0, 5], "components": [
                {"type": "Collider", "size": [4, 4, 1]}]},
            {"name": "Hero", "tag": "Player", "position": [0, 0, 8], "components": [
                {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "sphere"}]}
        ]})");
        // One frame before the tests begin, so they start from a scene that is already running and
        // any later change is made between frames.
        world.Frame();
    }
    SceneObject& Find(const char* path) { return *world.scene().Find(path); }
    test::TestWorld world;
};

TEST_F(RayCastTest, ASightLineStopsAtTheWallAndPassesTriggersAndDisabledColliders) {
    // The ray starts at the enemy's centre, inside its own capsule, and a collider that contains
    // the start must not count as a hit. The last argument leaves trigger volumes out.
    const auto hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 20.0f, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &Find("Wall")) << "not the caster's own capsule, the poison or the disabled ghost";
    EXPECT_EQ(hit->collider, Find("Wall").Get<Collider>());
    // The wall is 1 deep with its centre at 5, so its near face is at 4.5. The normal points back
    // towards the start of the ray.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(RayCastTest, TriggerVolumesAreHitWhenAskedFor) {
    // The direction has length 3, yet the distance must come back in world units: 2 less half the
    // volume's depth is 1.5, not a third of that.
    const auto hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 3}, 20.0f, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &Find("Poison"));
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f) << "the direction need not be of unit length";
}

TEST_F(RayCastTest, TheWorldAsItIsAtTheMomentOfTheCall) {
    // The poison volume lies within these 4 units, so getting no hit also shows that triggers are
    // left out when the last argument is not given.
    EXPECT_FALSE(Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 4.0f))
        << "the wall is beyond the maximum distance";
    // From here on no frame is run: each change is made directly before a ray and has to be
    // visible to it at once.
    Find("Wall").SetActive(false);
    auto hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &Find("Hero")) << "with the wall gone the hero is in sight";
    // The hero's sphere has radius 0.5 and its centre at 8; once moved to 6 it is met at 5.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    Find("Hero").SetPosition({0, 0, 6});  // moved this frame, before any physics step
    hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    // The ghost stands at 3, nearer than the hero, so it becomes the first hit as soon as its
    // collider is enabled.
    Find("Ghost").Get<Collider>()->SetEnabled(true);
    hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &Find("Ghost"));
    // A direction of zero length cannot be normalised, so the cast has to answer with no hit and
    // not with a distance that is not a number. A maximum distance of 0 gives no hit either.
    EXPECT_FALSE(Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 0}, 20.0f)) << "no direction, no hit";
    EXPECT_FALSE(Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 0.0f));
}

TEST_F(RayCastTest, AColliderFollowsItsObjectsWorldScale) {
    SceneObject& wall = Find("Wall");
    wall.SetLocalScale({1.0f, 1.0f, 3.0f});  // now 3 deep: its near face is at 3.5
    auto hit = Physics::RayCast(world.scene(), {0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &wall);
    // 5 less half of the scaled depth of 3. The bounds have to agree with the ray, hence the half
    // depth of 1.5 checked next.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(wall.Get<Collider>()->GetBounds().extents.z, 1.5f, 1e-5f);
    // Only z was scaled, so the side edges stay at x 2 and -2. A ray at 1.9 meets the wall, and
    // one at 2.1 passes it and the hero behind it too.
    hit = Physics::RayCast(world.scene(), {1.9f, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit) << "still 4 wide";
    EXPECT_EQ(hit->object, &wall);
    EXPECT_FALSE(Physics::RayCast(world.scene(), {2.1f, 0, 0}, {0, 0, 1}, 20.0f));
}

// A plate on a child of a holder, and each row moving one of them between two rays with no
// frame in between: the second ray meets the plate where it is now, and so does a third with
// nothing moved since.
struct MoveBetweenRays {
    const char* name;
    // Gets both objects, so a row can change either the plate itself or only its parent; in the
    // latter case nothing is written to the object that holds the collider.
    std::function<void(SceneObject& holder, SceneObject& plate)> move;
    float distance;  // to the plate's near face after the move, from the origin along +z
};

TEST(RayCastMoves, RaysSeeEveryMoveMadeBetweenThem) {
    RegisterPhysicsTypes();
    const MoveBetweenRays rows[] = {
        {.name = "the holder moved",
         .move =
             [](SceneObject& holder, SceneObject&) {
                 // The plate keeps its local offset of 1, so its centre goes to 7 and its face to
                 // 6.5. In the next row the half turn puts that offset on the near side: 4 - 1 -
                 // 0.5 = 2.5.
                 holder.SetPosition({0.0f, 0.0f, 6.0f});
             },
         .distance = 6.5f},
        {.name = "the holder turned about",
         .move = [](SceneObject& holder, SceneObject&) { holder.SetRotation(YawRotation(180.0f)); },
         .distance = 2.5f},
        {.name = "the holder scaled",
         .move =
             [](SceneObject& holder, SceneObject&) {
                 // The scale doubles both the plate's offset and its depth: the centre is at 4 + 2
                 // = 6 and the face 1 before it, at 5.
                 holder.SetLocalScale({1.0f, 1.0f, 2.0f});
             },
         .distance = 5.0f},
        {.name = "the plate moved in its holder",
         .move =
             [](SceneObject&, SceneObject& plate) {
                 // 4 + 3 puts the centre at 7. In the last row the plate loses its parent but
                 // keeps its local position, so z 1 is now its world position and the face is at
                 // 0.5.
                 plate.SetLocalPosition({0.0f, 0.0f, 3.0f});
             },
         .distance = 6.5f},
        {.name = "the plate taken out of its holder, keeping its local placement",
         .move = [](SceneObject&, SceneObject& plate) { plate.SetParent(nullptr, false); },
         .distance = 0.5f},
    };
    // Each row gets a fresh world, so that the moves do not add up.
    for (const MoveBetweenRays& row : rows) {
        SCOPED_TRACE(row.name);
        test::TestWorld world;
        world.Load(R"({"objects": [
            {"name": "Holder", "position": [0, 0, 4], "children": [
                {"name": "Plate", "position": [0, 0, 1], "components": [{"type": "Collider", "size": [4, 4, 1]}]}]}
        ]})");
        world.Frame();
        const auto distance = [&world] {
            const auto hit = Physics::RayCast(world.scene(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
            // A miss becomes -1, which no hit can return, so it fails the comparison with a
            // readable number.
            return hit ? hit->distance : -1.0f;
        };
        SceneObject& plate = *world.scene().Find("Holder/Plate");
        // Besides checking the start, this ray makes the physics side look at the plate's
        // placement before the move, so the next one has to notice that it has changed.
        EXPECT_NEAR(distance(), 4.5f, 1e-3f);
        row.move(*world.scene().Find("Holder"), plate);
        EXPECT_NEAR(distance(), row.distance, 1e-3f) << "the first ray after the move";
        EXPECT_NEAR(distance(), row.distance, 1e-3f) << "a ray with nothing moved since";
    }
}

TEST(RayCastMoves, ARayAfterAStepMeetsABodyWhereTheStepLeftIt) {
    RegisterPhysicsTypes();
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Crate", "position": [0, 0, 5], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}]}
    ]})");
    world.Frame();
    const auto distance = [&world] {
        const auto hit = Physics::RayCast(world.scene(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);
    SceneObject& crate = *world.scene().Find("Crate");
    crate.Get<PhysicsBody>()->SetVelocity({0.0f, 0.0f, 2.0f});
    // At 2 units per second the crate covers about 0.2, which puts it near 5.2.
    world.Step(0.1);
    ASSERT_GT(crate.Position().z, 5.1f) << "pushed on by its velocity";
    // Measured against the position the scene reports, less half the crate's size, so the check is
    // that the ray and the scene agree, whatever the exact number of steps run.
    EXPECT_NEAR(distance(), crate.Position().z - 0.5f, 1e-3f);
}

}  // namespace
}  // namespace velmora
