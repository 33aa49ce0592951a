// The contract between the game's data and the renderer: every character has a look with a rig
// that poses it, every part hangs from a joint its look lists, and the joints carry names the rig
// knows, so that nothing is left standing stiff by a typo.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The joint names each rig poses (see render/Pose.h).
const std::map<RigKind, std::set<std::string>>& RigJoints() {
    static const std::map<RigKind, std::set<std::string>> names{
        {RigKind::Humanoid, {"body", "head", "armL", "armR", "legL", "legR", "weapon", "shield", "cape"}},
        {RigKind::Quadruped, {"body", "head", "legFL", "legFR", "legBL", "legBR", "tail"}},
        {RigKind::Flyer, {"body", "head", "wingL", "wingR", "legs"}},
        {RigKind::Spider, {"body", "head", "leg1L", "leg2L", "leg3L", "leg4L", "leg1R", "leg2R", "leg3R", "leg4R"}},
        {RigKind::None, {}}};
    return names;
}

std::vector<std::string> PrefabNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test::DataDir() + "/prefabs"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void Visit(const SceneObject& object, const std::function<void(const SceneObject&)>& visit) {
    visit(object);
    for (const SceneObject* child : object.Children()) Visit(*child, visit);
}

// How high the part reaches at rest: the top of its box turned by its rotation (x, then y, then z).
float TopOf(const VisualPart& part) {
    glm::mat4 turn(1.0f);
    turn = glm::rotate(turn, glm::radians(part.rotation.z), {0, 0, 1});
    turn = glm::rotate(turn, glm::radians(part.rotation.y), {0, 1, 0});
    turn = glm::rotate(turn, glm::radians(part.rotation.x), {1, 0, 0});
    float halfHeight = 0.0f;
    for (int axis = 0; axis < 3; ++axis) halfHeight += std::abs(turn[axis][1]) * part.size[axis] * 0.5f;
    return part.position.y + halfHeight;
}

// Every prefab of the game placed once in one scene, loaded as the game loads scenes.
class LookData : public ::testing::Test {
protected:
    void SetUp() override {
        // Panels shared by every level call the level's own menu object from the top.
        std::string objects = R"({"prefab": "game_menu", "name": "GameMenu"})";
        for (const std::string& name : PrefabNames()) {
            if (!objects.empty()) objects += ",\n";
            objects += R"({"prefab": ")" + name + R"(", "name": "Placed_)" + name + R"("})";
        }
        world.Load("{\"objects\": [" + objects + "]}");
    }

    // Calls `check` for every object of every placed prefab, with the prefab's name.
    void ForEachObject(const std::function<void(const std::string&, const SceneObject&)>& check) {
        for (const std::string& name : PrefabNames()) {
            const SceneObject* placed = world.scene().Find("Placed_" + name);
            ASSERT_NE(placed, nullptr) << name;
            Visit(*placed, [&](const SceneObject& o) { check(name, o); });
        }
    }

    test::TestWorld world;
};

TEST_F(LookData, EveryCharacterHasAPosedLookOfItsOwn) {
    std::set<std::string> withCharacters;
    ForEachObject([&](const std::string& prefab, const SceneObject& o) {
        const AnimationController* anim = o.Get<AnimationController>();
        // Controllers with an idle state animate characters; the others drive props and widgets.
        if (!anim || !anim->HasState("Idle")) return;
        withCharacters.insert(prefab);
        const Visual* look = o.Get<Visual>();
        ASSERT_NE(look, nullptr) << prefab << ": " << o.Path() << " has no Visual";
        EXPECT_NE(look->rig, RigKind::None) << prefab << ": " << o.Path();
        EXPECT_GE(look->parts.size(), 4u) << prefab << ": " << o.Path();
        EXPECT_NE(look->FindJoint("body"), nullptr) << prefab << ": every rig turns around its body";
    });
    // The hero, the companion, every enemy kind and every boss are among them.
    for (const std::string& name : PrefabNames()) {
        const bool character =
            name == "hero" || name == "companion" || name.rfind("enemy_", 0) == 0 || name.rfind("boss_level", 0) == 0;
        if (character) {
            EXPECT_TRUE(withCharacters.count(name)) << name << " has no animated character";
        }
    }
}

TEST_F(LookData, EveryPartHangsFromAListedJointThatItsRigKnows) {
    int looks = 0;
    ForEachObject([&](const std::string& prefab, const SceneObject& o) {
        const Visual* look = o.Get<Visual>();
        if (!look) return;
        ++looks;
        const std::set<std::string>& known = RigJoints().at(look->rig);
        std::set<std::string> listed;
        for (const VisualJoint& joint : look->joints) {
            EXPECT_TRUE(known.count(joint.name)) << prefab << ": " << o.Path() << ": joint '" << joint.name
                                                 << "' is not one " << RigKindName(look->rig) << " poses";
            EXPECT_TRUE(listed.insert(joint.name).second)
                << prefab << ": " << o.Path() << ": joint '" << joint.name << "' twice";
        }
        EXPECT_FALSE(look->parts.empty()) << prefab << ": " << o.Path();
        for (size_t i = 0; i < look->parts.size(); ++i) {
            const VisualPart& part = look->parts[i];
            if (!part.joint.empty()) {
                EXPECT_TRUE(listed.count(part.joint)) << prefab << ": " << o.Path() << ": part " << i
                                                      << " hangs from unlisted joint '" << part.joint << "'";
            }
            EXPECT_GT(part.size.x + part.size.y + part.size.z, 0.0f) << prefab << ": " << o.Path() << ": part " << i;
        }
    });
    EXPECT_GT(looks, 30);
}

TEST_F(LookData, TheHeroStandsAboutTwoUnitsTallWithSwordShieldAndCape) {
    const SceneObject* hero = world.scene().Find("Placed_hero");
    ASSERT_NE(hero, nullptr);
    const Visual* look = hero->Get<Visual>();
    ASSERT_NE(look, nullptr);
    float top = 0.0f, bottom = 10.0f;
    std::map<std::string, int> partsOnJoint;
    for (const VisualPart& part : look->parts) {
        top = std::max(top, TopOf(part));
        bottom = std::min(bottom, part.position.y - 0.5f * part.size.y);
        ++partsOnJoint[part.joint];
    }
    EXPECT_GE(top, 1.5f);
    EXPECT_LE(top, 2.2f);
    EXPECT_NEAR(bottom, 0.0f, 0.05f) << "feet on the floor";
    for (const char* joint : {"weapon", "shield", "cape", "legL", "legR", "armL", "armR", "head"})
        EXPECT_GE(partsOnJoint[joint], 1) << joint;
}

}  // namespace
}  // namespace velmora
