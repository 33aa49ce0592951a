// Colliders switched off and on again, round after round, as pooled objects and doors are: a
// collider switched off is neither hit by rays nor touched, switched on again it is, and once
// the first rounds have been played the rounds take nothing more from the heap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BulletMemory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Counts the contacts its object makes with the gate.
class GateContacts : public Behaviour {
public:
    int count = 0;
    void OnContact(SceneObject& other) override {
        if (other.name == "Gate") ++count;
    }
};

constexpr int kBolts = 6;

// A gate across the way at z 4.75 to 5.25, a post that is moved from round to round, and six
// bolts (bodies with solid spheres of radius 0.3) that are placed against the gate's near face
// and switched on and off.
std::string PoolScene() {
    std::string bolts;
    for (int i = 0; i < kBolts; ++i)
        bolts += R"(, {"name": "Bolt)" + std::to_string(i) + R"(", "active": false, "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "sphere", "radius": 0.3},
            {"type": "GateContacts"}]})";
    return R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [20, 1, 20]}]},
        {"name": "Gate", "position": [0, 1, 5], "components": [{"type": "Collider", "size": [8, 2, 0.5]}]},
        {"name": "Post", "position": [6, 1, -3], "components": [{"type": "Collider", "shape": "capsule"}]})" +
           bolts + "]}";
}

class PooledColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        TypeRegistry::Register<GateContacts>("GateContacts");
        world.Load(PoolScene());
        for (int i = 0; i < kBolts; ++i) bolts.push_back(world.scene().Find("Bolt" + std::to_string(i)));
        gate = world.scene().Find("Gate")->Get<Collider>();
        post = world.scene().Find("Post");
        world.Frame();
    }

    // The distance to what a ray from the origin's height along +z meets first, or -1.
    float SightAlongTheWay() {
        const auto hit = Physics::RayCast(world.scene(), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f);
        return hit ? hit->distance : -1.0f;
    }
    int Contacts(int bolt) { return bolts[bolt]->Get<GateContacts>()->count; }
    // Every bolt against the gate's near face (which it overlaps by 0.05), switched on, for a
    // tenth of a second of steps, then switched off again.
    void ThrowBolts(int round) {
        for (int i = 0; i < kBolts; ++i) {
            bolts[i]->SetPosition({-3.0f + static_cast<float>(i) + 0.1f * static_cast<float>(round % 3), 1.0f, 4.5f});
            bolts[i]->SetActive(true);
        }
        world.Step(0.1);
        for (SceneObject* bolt : bolts) bolt->SetActive(false);
    }
    // One round: the gate on, seen and touched; the gate off, neither; the post moved.
    void Round(int round) {
        gate->SetEnabled(true);
        EXPECT_NEAR(SightAlongTheWay(), 4.75f, 1e-3f) << "round " << round << ": the gate, switched on again";
        std::vector<int> before;
        for (int i = 0; i < kBolts; ++i) before.push_back(Contacts(i));
        ThrowBolts(round);
        for (int i = 0; i < kBolts; ++i)
            EXPECT_EQ(Contacts(i), before[i] + 1)
                << "round " << round << ", bolt " << i << ": one contact with the gate";

        gate->SetEnabled(false);
        EXPECT_EQ(SightAlongTheWay(), -1.0f) << "round " << round << ": the gate, switched off, is not hit";
        ThrowBolts(round);
        for (int i = 0; i < kBolts; ++i)
            EXPECT_EQ(Contacts(i), before[i] + 1) << "round " << round << ", bolt " << i << ": no contact with it";

        post->SetPosition({round % 2 == 0 ? -6.0f : 6.0f, 1.0f, -3.0f});
    }

    test::TestWorld world;
    std::vector<SceneObject*> bolts;
    Collider* gate = nullptr;
    SceneObject* post = nullptr;
};

TEST_F(PooledColliderTest, ASwitchedOffColliderIsNeitherHitNorTouchedAndSwitchedOnAgainItIs) {
    for (int round = 0; round < 4; ++round) Round(round);
}

TEST_F(PooledColliderTest, OnceWarmTheRoundsTakeNothingMoreFromTheHeap) {
    // The first rounds grow what the physics library keeps: proxies, tree nodes, pairs.
    for (int round = 0; round < 3; ++round) Round(round);
    const long warm = BulletMemory::HeapBlocks();
    ASSERT_GT(warm, 0) << "the library's blocks go through the keeper";
    for (int round = 3; round < 15; ++round) Round(round);
    EXPECT_EQ(BulletMemory::HeapBlocks(), warm) << "colliders coming, going and moving reuse the library's blocks";
}

}  // namespace
}  // namespace velmora
