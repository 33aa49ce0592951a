#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class Holder : public Behaviour {
public:
    float speed = 1.0f;
    int count = 0;
    std::vector<SceneObject*> targets;
    Holder* other = nullptr;
    static void Describe(Fields<Holder>& f) {
        f("speed", &Holder::speed);
        f("count", &Holder::count);
        f("targets", &Holder::targets);
        f("other", &Holder::other);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { TypeRegistry::Register<Holder>("Holder"); }
    std::optional<LoadError> Load(const std::string& text) {
        return world.engine().LoadSceneText(text, "bad.json");
    }
    test::TestWorld world;
};

TEST_F(SceneLoaderTest, BadDataNamesTheFileTheObjectAndTheField) {
    struct Row {
        const char* text;
        const char* object;
        const char* field;
        const char* says;
    } rows[] = {
        {R"({"objects": [ {"name": "A",]})", "", "", "not valid JSON"},
        {R"({"things": []})", "", "objects", "a scene file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A", "type", "unknown behaviour type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 2}]}]})", "A", "Holder.sped", "speed"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})", "A", "Holder.speed", "expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 2.5}]}]})", "A", "Holder.count", "integer"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "targets": ["A", "Nowhere"]}]}]}]})",
         "A/B", "Holder.targets", "no object at path 'Nowhere'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "other": "B"}]}, {"name": "B"}]})", "A",
         "Holder.other", "has no Holder"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A", "position", "[x, y, z]"},
        {R"({"objects": [{"name": "A", "colour": 3}]})", "A", "colour", "unknown key"},
        {R"({"objects": [{"prefab": "no_such_prefab"}]})", "no_such_prefab", "prefab", "cannot read"},
        {R"({"objects": [{"prefab": "../scenes/demo"}]})", "../scenes/demo", "prefab", "not a name"},
    };
    for (const Row& row : rows) {
        auto error = Load(row.text);
        ASSERT_TRUE(error) << row.text;
        EXPECT_EQ(error->file, "bad.json") << row.text;
        EXPECT_EQ(error->objectPath, row.object) << row.text;
        EXPECT_EQ(error->field, row.field) << row.text;
        EXPECT_NE(error->message.find(row.says), std::string::npos) << row.text << " said: " << error->Text();
    }
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheCurrentScene) {
    world.Load(R"({"objects": [{"name": "Kept"}]})");
    EXPECT_TRUE(Load(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"));
    EXPECT_NE(world.scene().Find("Kept"), nullptr);
}

TEST_F(SceneLoaderTest, ValuesReferencesAndPlacementLoad) {
    world.Load(R"({"objects": [
        {"name": "A", "tag": "Player", "position": [1, 0, 2], "rotation": [0, 90, 0],
         "components": [{"type": "Holder", "speed": 2.5, "count": 3, "targets": ["B", "A/C"], "other": "A/C"}],
         "children": [{"name": "C", "position": [0, 0, 1], "components": [{"type": "Holder"}]}]},
        {"name": "B"}
    ]})");
    SceneObject* a = world.scene().Find("A");
    Holder* h = a->Get<Holder>();
    EXPECT_EQ(a->tag, "Player");
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->count, 3);
    ASSERT_EQ(h->targets.size(), 2u);
    EXPECT_EQ(h->targets[0], world.scene().Find("B"));
    EXPECT_EQ(h->targets[1], world.scene().Find("A/C"));
    EXPECT_EQ(h->other, world.scene().Find("A/C")->Get<Holder>());
    // Turned 90 degrees about up, the child one unit ahead lies one unit along +x.
    const Vec3 c = world.scene().Find("A/C")->Position();
    EXPECT_NEAR(c.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.z, 2.0f, 1e-5f);
    EXPECT_NEAR(a->Forward().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace velmora
