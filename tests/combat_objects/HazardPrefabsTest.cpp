// The ground hazards the hero's and the companion's damage intake react to by tag: each prefab
// is a trigger volume that a character walking in overlaps with the right tag.

#include <gtest/gtest.h>

#include "combat_objects/HazardScenes.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(HazardPrefabs, ACharacterWalkingInOverlapsTheVolumeWithItsTag) {
    test::RegisterHazardTestTypes();
    struct Row {
        const char* prefab;
        const char* tag;
    } rows[] = {
        {"poison_area", "Poison"},
        {"fire_ground", "EnemyFireGroundAttack"},
        {"spider_web", "SpiderWeb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prefab);
        test::TestWorld world;
        world.Load(test::SceneOf({R"({"prefab": ")" + std::string(row.prefab) + R"(", "name": "Hazard"})",
                                  test::Character("Hero", "Player", -10, 0, 0, row.tag)}));
        const Collider* volume = world.scene().Find("Hazard")->Get<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger) << "a hazard stops nobody";
        const auto& begins = world.scene().Find("Hero")->Get<test::OverlapLog>()->begins;
        world.Step(0.2);
        EXPECT_TRUE(begins.empty());
        world.scene().Find("Hero")->SetPosition(Vec3(1.0f, 0.0f, 1.0f));
        world.Step(0.2);
        EXPECT_EQ(begins.size(), 1u);
    }
}

}  // namespace
}  // namespace velmora
