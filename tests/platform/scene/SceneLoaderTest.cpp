/*
 * Gives scene text to the loader and checks both the objects it builds and the errors it reports.
 * An error carries the file, the path of the object, the field and a message, and the tests
 * compare these parts separately, so moving a failure to another object or field breaks them.
 * Holder and Needy are small behaviours that exist to be filled from JSON: Holder has plain
 * values, references and a callable operation, Needy has references that must be present. Text
 * expected to load goes through world.Load, text expected to fail through the fixture's own Load,
 * which returns the error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/store/TempFolder.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class Holder : public Behaviour {
public:
    float speed = 1.0f;
    int count = 0;
    std::vector<SceneObject*> targets;
    Holder* other = nullptr;
    // Takes an argument, which makes it useful for bindings: a Button passes nothing, so its
    // binding has to supply the number itself.
    void SetSpeed(float s) { speed = s; }
    static void Describe(Fields<Holder>& f) {
        f("speed", &Holder::speed);
        f("count", &Holder::count);
        f("targets", &Holder::targets);
        f("other", &Holder::other);
        // Registers the method under the name a binding's "call" gives.
        f.Operation("SetSpeed", &Holder::SetSpeed);
    }
};

// A behaviour that cannot work without the objects it names, as a level's director.
class Needy : public Behaviour {
public:
    SceneObject* door = nullptr;
    std::vector<SceneObject*> guards;
    Holder* optional = nullptr;
    static void Describe(Fields<Needy>& f) {
        // Required refuses a field that is left out, null or an empty list, and also a list with a
        // null among its entries. The table of bad data below has a row for each of these.
        f("door", &Needy::door).Required();
        f("guards", &Needy::guards).Required();
        // Not marked Required, so a scene may leave it out.
        f("optional", &Needy::optional);
    }
};

// Whether a JSON report could carry the text (nlohmann refuses bytes that are not UTF-8).
bool IsUtf8(const std::string& text) {
    // Serialising is the test here: by default nlohmann's dump() throws when a string holds
    // invalid UTF-8, while building the json value does not check it.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    // Each pass opens one object and its child list, and the second loop closes them in pairs. An
    // object therefore costs two levels of JSON nesting, which matters for the two limits tested
    // further down.
    for (int i = 0; i < depth; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names must be known before any scene text uses them, or the load stops with an
        // unknown behaviour type.
        TypeRegistry::Register<Holder>("Holder");
        TypeRegistry::Register<Needy>("Needy");
    }
    // "bad.json" is only the name that errors report; the text comes straight from the argument.
    std::optional<LoadError> Load(const std::string& text) { return world.engine().LoadSceneText(text, "bad.json"); }
    test::TestWorld world;
};

TEST_F(SceneLoaderTest, BadDataNamesTheFileTheObjectAndTheField) {
    struct Row {
        const char* text;
        // Empty when the failure belongs to no object, as when the text cannot be parsed or has no
        // "objects" list. Otherwise it is the full path from the top, such as "A/B" for a child.
        const char* object;
        // Either a key of the object itself, such as "position", or "Type.field" for a behaviour,
        // or "set." followed by the whole key for a prefab change.
        const char* field;
        // A fragment of the message. For the misspelt "sped" it is the real field name, so the
        // message has to point the reader to "speed".
        const char* says;
    } rows[] = {
        {R"({"objects": [ {"name": "A",]})", "", "", "not valid JSON"},
        {R"({"things": []})", "", "objects", "a scene file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A", "type",
         "unknown behaviour type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 2}]}]})", "A", "Holder.sped", "speed"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})", "A", "Holder.speed",
         "expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 2.5}]}]})", "A", "Holder.count",
         "integer"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "targets": ["A", "Nowhere"]}]}]}]})",
         "A/B", "Holder.targets", "no object at path 'Nowhere'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "other": "B"}]}, {"name": "B"}]})", "A",
         "Holder.other", "has no Holder"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "A", "position", "[x, y, z]"},
        {R"({"objects": [{"name": "A", "colour": 3}]})", "A", "colour", "unknown key"},
        {R"({"objects": [{"prefab": "no_such_prefab"}]})", "no_such_prefab", "prefab", "cannot read"},
        {R"({"objects": [{"prefab": "../scenes/demo"}]})", "../scenes/demo", "prefab", "not a name"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy", "guards": ["A"]}]}]})", "A", "Needy.door",
         "must name an object of the scene"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy", "door": null, "guards": ["A"]}]}]})", "A",
         "Needy.door", "it is empty"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy", "door": "A", "guards": []}]}]})", "A",
         "Needy.guards", "it is empty"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Needy", "door": "A", "guards": ["A", null]}]}]})", "A",
         "Needy.guards", "it is empty"},
        {R"({"objects": [{"prefab": "interact_zone", "name": "Zone", "components": [{"type": "Needy", "door": "Zone"}]}]})",
         "Zone", "Needy.guards", "it is empty"},
        {R"({"objects": [{"prefab": "interact_zone", "name": "Zone", "set": {"Nothing/active": false}}]})", "Zone",
         "set.Nothing/active", "no child 'Nothing'"},
        {R"({"objects": [{"prefab": "interact_zone", "name": "Zone", "set": {"InteractButton/active": 1}}]})",
         "Zone/InteractButton", "set.InteractButton/active", "true or false"},
        // Numbers a float cannot hold are not infinity.
        {R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})", "A", "position", "3.4e38"},
        {R"({"objects": [{"name": "A", "rotation": [0, -1e39, 0]}]})", "A", "rotation", "3.4e38"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e39}]}]})", "A", "Holder.speed",
         "3.4e38"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "rate": 1e9}]}]})", "A",
         "ParticleEffect.rate", "0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleEffect", "rate": -1}]}]})", "A",
         "ParticleEffect.rate", "0 to 10000"},
        // A button passes nothing: the binding gives what its operation takes.
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder"},
            {"type": "Button", "onClick": [{"object": "A", "call": "SetSpeed"}]}]}]})",
         "A", "Button.onClick", "takes a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onRelease": [{"object": "A", "call": "SetActive"}]}]}]})",
         "A", "Button.onRelease", "takes a bool"},
    };
    for (const Row& row : rows) {
        auto error = Load(row.text);
        // Stops here if the load succeeded, since the checks below read the error through the
        // optional.
        ASSERT_TRUE(error) << row.text;
        EXPECT_EQ(error->file, "bad.json") << row.text;
        // For "set" keys the path is the object the key reached: "Zone/InteractButton" when the
        // child exists but its value is wrong, "Zone" when there is no such child to name.
        EXPECT_EQ(error->objectPath, row.object) << row.text;
        EXPECT_EQ(error->field, row.field) << row.text;
        EXPECT_NE(error->message.find(row.says), std::string::npos) << row.text << " said: " << error->Text();
    }
}

TEST_F(SceneLoaderTest, APrefabInstanceAddsBehavioursAndSwitchesChildrenAtStart) {
    world.Load(R"({"objects": [
        {"name": "Gate"},
        {"prefab": "interact_zone", "name": "Zone", "position": [3, 0, 0],
         "components": [{"type": "Needy", "door": "Gate", "guards": ["Zone", "Gate"]}],
         "set": {"InteractButton/active": true, "Needy.optional": "Zone/Helper"},
         "children": [{"name": "Helper", "components": [{"type": "Holder"}]}]}
    ]})");
    SceneObject* zone = world.scene().Find("Zone");
    ASSERT_NE(zone, nullptr);
    // The instance lists this behaviour itself, and it is added to the prefab's root object rather
    // than to a child.
    Needy* needy = zone->Get<Needy>();
    ASSERT_NE(needy, nullptr) << "the instance's own behaviour sits on the prefab's root";
    EXPECT_EQ(needy->door, world.scene().Find("Gate")) << "its references are the scene's paths";
    ASSERT_EQ(needy->guards.size(), 2u);
    EXPECT_EQ(needy->guards[0], zone);
    // This "set" key works only if the instance's own components and children are in place before
    // "set" is applied: it changes a field of the added Needy and names the added child Helper.
    // The path leads to an object, and the field receives the Holder found on it.
    EXPECT_EQ(needy->optional, world.scene().Find("Zone/Helper")->Get<Holder>()) << "set reaches it";
    EXPECT_TRUE(world.scene().Find("Zone/InteractButton")->IsActiveSelf()) << "the prefab has it off";
}

TEST_F(SceneLoaderTest, APathFromTheTopReachesOutOfAPrefab) {
    // The win panel's buttons call "/GameMenu", the level's own menu object.
    world.Load(
        R"({"objects": [{"prefab": "game_menu", "name": "GameMenu"}, {"prefab": "win_panel", "name": "WinMenu"}]})");
    // The button comes from the prefab file, so the path in its binding was written without
    // knowing which scene would use it. The leading slash makes the search start at the top of the
    // scene instead of inside the prefab.
    const Button* next = world.scene().Find("WinMenu/NextLevel")->Get<Button>();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->onClick.size(), 2u);
    EXPECT_EQ(next->onClick[1].object, world.scene().Find("GameMenu"));

    auto error = Load(R"({"objects": [{"prefab": "win_panel", "name": "WinMenu"}]})");
    ASSERT_TRUE(error) << "a level without its menu object";
    // The error names the prefab, because the binding is written there and not in the scene text.
    // Only the end of the path is compared, as the data folder in front of it varies.
    EXPECT_TRUE(error->file.ends_with("prefabs/win_panel.json")) << error->Text();
    // The object path is still the one in the scene, with the instance's name "WinMenu" as its
    // root.
    EXPECT_EQ(error->objectPath, "WinMenu/NextLevel");
    EXPECT_EQ(error->field, "Button.onClick");
    EXPECT_NE(error->message.find("no object at path '/GameMenu'"), std::string::npos) << error->Text();
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheCurrentScene) {
    world.Load(R"({"objects": [{"name": "Kept"}]})");
    // The load fails on the unknown type, so the new scene must not have replaced the old one, not
    // even in part.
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
    // B comes after A in the text, so references can be resolved only once all objects have been
    // built.
    EXPECT_EQ(h->targets[0], world.scene().Find("B"));
    EXPECT_EQ(h->targets[1], world.scene().Find("A/C"));
    EXPECT_EQ(h->other, world.scene().Find("A/C")->Get<Holder>());
    // Turned 90 degrees about up, the child one unit ahead lies one unit along +x.
    const Vec3 c = world.scene().Find("A/C")->Position();
    // The parent stands at (1, 0, 2) and its turn changes the child's offset (0, 0, 1) to (1, 0,
    // 0), which gives (2, 0, 2). The tolerance allows for rounding in the rotation.
    EXPECT_NEAR(c.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.z, 2.0f, 1e-5f);
    EXPECT_NEAR(a->Forward().x, 1.0f, 1e-5f);
}

TEST_F(SceneLoaderTest, APrefabSetErrorNamesTheObjectItsKeyTargets) {
    // Keys run in name order: the first reaches the button, the next fails on the root.
    auto error = Load(R"({"objects": [{"prefab": "interact_zone", "name": "Zone",
        "set": {"InteractButton/Button.pressable": false, "Nothing/active": false}}]})");
    ASSERT_TRUE(error);
    // The first key succeeded on InteractButton. The path must go back to the root for the second
    // key, instead of keeping the object reached last.
    EXPECT_EQ(error->objectPath, "Zone") << error->Text();
    EXPECT_EQ(error->field, "set.Nothing/active");

    // The same check for a key without a child path: "Zzz.speed" is aimed at the root itself,
    // which has no such behaviour.
    error = Load(R"({"objects": [{"prefab": "interact_zone", "name": "Zone",
        "set": {"InteractButton/Button.pressable": false, "Zzz.speed": 3}}]})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->objectPath, "Zone") << error->Text();

    error = Load(R"({"objects": [{"prefab": "interact_zone", "name": "Zone",
        "set": {"InteractButton/Button.pressable": false, "InteractButton/Label/Holder.speed": 1}}]})");
    ASSERT_TRUE(error);
    // Here the path does lead to an existing object, Label, and only the behaviour is absent, so
    // the error names the object that was reached.
    EXPECT_EQ(error->objectPath, "Zone/InteractButton/Label") << error->Text();
    EXPECT_NE(error->message.find("has no Holder"), std::string::npos) << error->Text();
}

TEST_F(SceneLoaderTest, FilesThatAreNotOneUtf8JsonValueGiveAClearError) {
    struct Row {
        // A std::string rather than a char pointer, because two rows contain NUL bytes. Those rows
        // also pass their length, 18 and 4, since building from the literal alone would stop at
        // the first NUL.
        std::string text;
        // Columns count from 1. In the first row 24 characters come before \xC3, which opens a
        // two-byte sequence that "(" cannot complete, so column 25 is reported. In the row with
        // two values the first takes 15 columns and a space follows, which puts the second at
        // column 17.
        const char* says;
    } rows[] = {
        {std::string(R"({"objects": [{"name": "A)") + "\xC3\x28" + R"("}]})", "invalid UTF-8 at line 1, column 25"},
        {std::string(R"({"objects": [{"name": "A", "tag": ")") + "\xFF" + R"("}]})", "invalid UTF-8"},
        {std::string("\xFF\xFE{\0\"\0o\0\"\0:\0[\0]\0}\0", 18), "UTF-16"},
        {std::string("{\0}\0", 4), "NUL byte"},
        {R"({"objects": []} {"objects": []})", "text after the value at line 1, column 17"},
        {std::string(R"({"objects": []})") + "\n\xFF\xFE", "invalid UTF-8 at line 2"},
    };
    for (const Row& row : rows) {
        auto error = Load(row.text);
        ASSERT_TRUE(error) << row.says;
        EXPECT_EQ(error->file, "bad.json");
        EXPECT_NE(error->message.find(row.says), std::string::npos) << error->Text();
        // The message must stay valid UTF-8 even though the input is not, so the offending bytes
        // may not be quoted as they are.
        EXPECT_TRUE(IsUtf8(error->Text())) << row.says;
    }
}

TEST_F(SceneLoaderTest, APrefabThatIsNotUtf8GivesAClearError) {
    test::TempFolder data;
    std::filesystem::create_directories(data.Path() / "prefabs");
    // \xE9 would open a three-byte sequence in UTF-8, but a plain "t" follows it. It is the
    // twelfth byte of the file, hence column 12 below.
    data.Write("prefabs/broken.json", std::string(R"({"name": "B)") + "\xE9" + R"(t"})");
    // Uses a loader of its own, because the prefab has to come from the temporary folder and not
    // from the world's data.
    const SceneLoadResult result =
        SceneLoader(data.Path().string()).LoadText(R"({"objects": [{"prefab": "broken"}]})", "bad.json", "bad");
    ASSERT_TRUE(result.error);
    // A prefab that cannot be read at all is reported against the scene that asked for it, with
    // the prefab's path inside the message. This differs from a bad reference inside a readable
    // prefab, where the prefab is the file named.
    EXPECT_EQ(result.error->file, "bad.json");
    EXPECT_EQ(result.error->field, "prefab");
    EXPECT_NE(result.error->message.find("prefabs/broken.json: invalid UTF-8 at line 1, column 12"), std::string::npos)
        << result.error->Text();
    EXPECT_TRUE(IsUtf8(result.error->Text()));
}

TEST_F(SceneLoaderTest, NestingDeeperThanTheLimitIsRefusedAndSaysSo) {
    // Exactly at the limit, which must still load.
    world.Load(NestedChildren(64));
    // 65 objects make 2 * 65 + 2 = 132 levels of JSON, still below the parser's limit of 200, so
    // it is the limit on objects that answers.
    auto error = Load(NestedChildren(65));
    ASSERT_TRUE(error) << "65 levels of objects";
    EXPECT_NE(error->message.find("objects nested deeper than 64 levels"), std::string::npos) << error->Text();

    // 40002 levels of JSON, so the limit on the text itself stops this one first.
    error = Load(NestedChildren(20000));
    ASSERT_TRUE(error) << "20000 levels of objects";
    EXPECT_NE(error->message.find("nested deeper than 200 levels"), std::string::npos) << error->Text();

    // A value far too deep in a field that would refuse it, and one deep but allowed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    error = Load(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": )" + deep + "}]}]}");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("nested deeper than 200 levels"), std::string::npos) << error->Text();
    // With the five levels around it this makes 155, which passes the nesting limit. The field
    // then refuses the list because it is not a number.
    const std::string allowed = std::string(150, '[') + std::string(150, ']');
    error = Load(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": )" + allowed + "}]}]}");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, "Holder.speed");
    // The value alone is 300 characters long, so a message below 200 cannot contain all of it.
    EXPECT_LT(error->message.size(), 200u) << "the value is quoted only in part: " << error->Text();
}

TEST_F(SceneLoaderTest, ObjectsOfOneNameAtOneLevelLoadWithAWarningNamingBoth) {
    // Made before the load, so that it is listening when the warnings are written.
    LogCapture log;
    world.Load(R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}, {"name": "D"}, {"name": "C"}]},
                               {"name": "A"}]})");
    // One warning for each pair that shares a name and a parent: the two A objects at the top and
    // the two C objects under B. Positions in the message count from 1, so D in the middle makes
    // the second C child 3.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'A' (child 1) and 'A' (child 3)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'B/C' (child 1) and 'B/C' (child 3)"));
    EXPECT_NE(world.scene().Find("B/D"), nullptr) << "the scene loads";
}

TEST_F(SceneLoaderTest, BindingsGiveTheArgumentTheirWidgetDoesNot) {
    // The Button's bindings both carry "arg", since a click passes no value. The Toggle's binding
    // has none and still loads, because the toggle passes its own new state to SetActive.
    world.Load(R"({"objects": [{"name": "A", "components": [{"type": "Holder"},
        {"type": "Button", "onClick": [{"object": "A", "call": "SetSpeed", "arg": 4}, {"object": "A", "call": "SetActive", "arg": true}]},
        {"type": "Toggle", "onValueChanged": [{"object": "A", "call": "SetActive"}]}]}]})");
    world.scene().Find("A")->Get<Button>()->Click();
    // The whole number 4 in the text arrives as the float the operation takes, replacing the
    // default speed of 1.
    EXPECT_FLOAT_EQ(world.scene().Find("A")->Get<Holder>()->speed, 4.0f);
}

}  // namespace
}  // namespace velmora
