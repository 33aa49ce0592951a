// Colliders and bodies in scene data, and the world bounds of the three shapes.

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhysicsTypes(); }
    // Wraps one component in a child object, so that a load error has to report the nested path
    // Level/Wall and not just a name. The text is pasted in as it is and must be a complete JSON
    // object.
    std::string OneComponent(const std::string& component) {
        return R"({"objects": [{"name": "Level", "children": [{"name": "Wall", "components": [)" + component + "]}]}]}";
    }
    test::TestWorld world;
};

TEST_F(ColliderTest, ShapesAndBodiesLoadFromSceneData) {
    world.Load(R"({"objects": [
        {"name": "Ball", "components": [{"type": "Collider", "shape": "sphere", "radius": 0.25, "isTrigger": true}]},
        {"name": "Hero", "components": [
            {"type": "PhysicsBody", "mass": 70, "useGravity": false, "freezeRotation": true, "linearDamping": 4},
            {"type": "Collider", "shape": "capsule", "center": [0, 1, 0], "height": 1.8, "radius": 0.4}]},
        {"name": "Floor", "components": [{"type": "Collider", "size": [10, 0, 10], "walkable": true}]}
    ]})");
    const Collider& ball = *world.scene().Find("Ball")->Get<Collider>();
    EXPECT_EQ(ball.shape, ColliderShape::Sphere);
    EXPECT_TRUE(ball.isTrigger);
    const Collider& hero = *world.scene().Find("Hero")->Get<Collider>();
    EXPECT_EQ(hero.shape, ColliderShape::Capsule);
    EXPECT_EQ(hero.center, Vec3(0, 1, 0));
    const PhysicsBody& body = *world.scene().Find("Hero")->Get<PhysicsBody>();
    EXPECT_EQ(body.mass, 70.0f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.freezeRotation);
    EXPECT_EQ(body.linearDamping, 4.0f);
    // The body and the collider sit on the same object, and the collider must find that body by
    // itself, although the body is listed first in the data.
    EXPECT_EQ(hero.AttachedBody(), &body);
    EXPECT_TRUE(world.scene().Find("Floor")->Get<Collider>()->walkable);
    EXPECT_EQ(world.scene().Find("Floor")->Get<Collider>()->shape, ColliderShape::Box) << "the default shape";
}

TEST_F(ColliderTest, BadValuesFailTheLoadNamingTheField) {
    // One bad component, the field the error must name as type and field, and a piece of text its
    // message must contain.
    struct Row {
        const char* component;
        const char* field;
        const char* says;
    } rows[] = {
        {R"({"type": "Collider", "shape": "cube"})", "Collider.shape", R"("box", "sphere" or "capsule")"},
        {R"({"type": "Collider", "shape": 1})", "Collider.shape", R"("box", "sphere" or "capsule")"},
        {R"({"type": "Collider", "size": [1, -2, 1]})", "Collider.size", "sizes of 0 or more"},
        {R"({"type": "Collider", "radius": -0.5})", "Collider.radius", "a radius of 0 or more"},
        {R"({"type": "Collider", "height": -1})", "Collider.height", "a height of 0 or more"},
        {R"({"type": "Collider", "radius": "wide"})", "Collider.radius", "a number"},
        {R"({"type": "PhysicsBody", "mass": 0})", "PhysicsBody.mass", "a mass above 0"},
        {R"({"type": "PhysicsBody", "linearDamping": -1})", "PhysicsBody.linearDamping", "a damping of 0 or more"},
        {R"({"type": "PhysicsBody", "angularDamping": -0.1})", "PhysicsBody.angularDamping", "0 or more"},
    };
    // A good scene goes in first, so that each failed load below can be shown to leave it in
    // place.
    world.Load(R"({"objects": [{"name": "Kept"}]})");
    for (const Row& row : rows) {
        // Loads through the engine and not through the test world's own helper, because the
        // returned error is what is under test: it is set on failure and empty on success.
        auto error = world.engine().LoadSceneText(OneComponent(row.component), "level.json");
        ASSERT_TRUE(error) << row.component;
        EXPECT_EQ(error->file, "level.json");
        EXPECT_EQ(error->objectPath, "Level/Wall") << row.component;
        EXPECT_EQ(error->field, row.field) << row.component;
        // Only a part of the message is compared, so its wording around the expected range can
        // change without breaking the rows.
        EXPECT_NE(error->message.find(row.says), std::string::npos) << error->Text();
        EXPECT_NE(world.scene().Find("Kept"), nullptr) << "the scene that was there stays";
    }
    // The lower limit itself is accepted, even on all three axes at once. This load succeeds, so
    // it stands after the loop that still looks for the Kept object.
    EXPECT_FALSE(world.engine().LoadSceneText(OneComponent(R"({"type": "Collider", "size": [0, 0, 0]})"), "l"))
        << "0 is a size";
}

TEST_F(ColliderTest, BoundsFollowTheObjectsWorldPlacementAndScale) {
    // The parent's offset, quarter turn and scale of 2 apply to all three children. Each child
    // adds something of its own: an offset, an uneven scale or a second rotation.
    world.Load(R"({"objects": [{"name": "Parent", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [
            {"name": "Box", "position": [0, 0, 1], "components": [{"type": "Collider", "size": [1, 2, 3]}]},
            {"name": "Ball", "scale": [1, 3, 0.5], "components": [{"type": "Collider", "shape": "sphere", "center": [0, 1, 0]}]},
            {"name": "Pill", "rotation": [0, 0, 90], "components": [{"type": "Collider", "shape": "capsule", "height": 3}]}
        ]}]})");
    // Looks the collider up and asks for its bounds afresh on each call, so the last check sees
    // the state after the collider is disabled.
    const auto bounds = [&](const char* path) { return world.scene().Find(path)->Get<Collider>()->GetBounds(); };
    // Compares by distance with a small tolerance, since the rotations leave rounding errors that
    // exact equality would trip over.
    const auto near = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; };

    // A quarter turn about y takes the child's +z to the world's +x, and its size (1, 2, 3)
    // scaled by 2 to extents of (3, 2, 1).
    Bounds box = bounds("Parent/Box");
    // The child's offset of 1 along z becomes 2 by the parent's scale and turns onto x, so the
    // centre is at 10 + 2 = 12.
    EXPECT_TRUE(near(box.center, {12, 0, 0})) << box.center.x << " " << box.center.z;
    EXPECT_TRUE(near(box.extents, {3, 2, 1})) << box.extents.x << " " << box.extents.y << " " << box.extents.z;

    // A sphere scales by its largest axis: radius 0.5 × 6; its centre offset is scaled too.
    Bounds ball = bounds("Parent/Ball");
    // The centre offset of 1 goes through the child's y scale of 3 and the parent's 2, which gives
    // 6. The combined scales are 2, 6 and 1, and the largest one sets the radius on every axis.
    EXPECT_TRUE(near(ball.center, {10, 6, 0}));
    EXPECT_TRUE(near(ball.extents, Vec3(3.0f)));

    // A capsule of height 3 and radius 0.5, scaled by 2 and laid along the world's z.
    Bounds pill = bounds("Parent/Pill");
    // The child's roll lays the capsule along the parent's x axis and the parent's turn takes that
    // to the world's z. Extents are half sizes: 3 × 2 / 2 = 3 along z, which shows that the height
    // includes the round ends, and 0.5 × 2 = 1 across.
    EXPECT_TRUE(near(pill.center, {10, 0, 0}));
    EXPECT_TRUE(near(pill.extents, {1, 1, 3})) << pill.extents.x << " " << pill.extents.y << " " << pill.extents.z;

    world.scene().Find("Parent/Box")->Get<Collider>()->SetEnabled(false);
    EXPECT_TRUE(near(bounds("Parent/Box").extents, {3, 2, 1})) << "a disabled collider still has its bounds";
}

}  // namespace
}  // namespace velmora
