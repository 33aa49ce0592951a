// Every numeric field of the scene data says what its values may be, and a value outside that
// fails the load with the object and the field named.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Color.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// "Type.field" of each numeric field, record fields included ("Visual.parts.position"), that
// says nothing of its values.
void CollectUnruled(const std::string& owner, const std::vector<FieldInfo>& fields, std::vector<std::string>& unruled) {
    for (const FieldInfo& field : fields) {
        // A field marked with AnyNumber counts as ruled too. What is collected here are fields for
        // which no decision was written down, not fields without limits.
        if (field.numeric && !field.ruled) unruled.push_back(owner + "." + field.name);
        // Only fields that hold records have this function. The path grows by one name at each
        // level, so "Visual" with "parts" becomes the owner "Visual.parts" for the fields inside.
        if (field.recordFields) CollectUnruled(owner + "." + field.name, field.recordFields(), unruled);
    }
}

// An enumeration counts as numeric, so a field of this type needs a rule like any number.
enum class Mood { Calm, Angry };

// The record inside Sample's list. Neither field has a rule, but only `seconds` is numeric, so it
// alone should be collected from here.
struct Step {
    float seconds = 0.0f;
    std::string trigger;
    static void Describe(Fields<Step>& f) {
        f("seconds", &Step::seconds);
        f("trigger", &Step::trigger);
    }
};

// One field of each kind a behaviour lists.
struct Sample {
    int count = 0;
    float speed = 0.0f;
    double total = 0.0;
    Vec2 offset2{0.0f};
    Vec3 offset{0.0f};
    Quat turn;
    Mood mood = Mood::Calm;
    std::vector<float> durations;
    bool flag = false;
    std::string text;
    Color tint;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    std::vector<Step> steps;

    static void Describe(Fields<Sample>& f) {
        // The text says what is expected, in words that fit after "expected" in a load error, as
        // in "expected a speed, 0 or more, got -5".
        f("count", &Sample::count).Require(ZeroOrMore, "a count of 0 or more");
        // Left without a rule, like `total`, `offset2`, `turn` and `mood`, so that the test has
        // fields of different kinds to find.
        f("speed", &Sample::speed);
        f("total", &Sample::total);
        f("offset2", &Sample::offset2);
        // Makes the field ruled without narrowing its values, which keeps `offset` out of the
        // expected list although it is numeric.
        f("offset", &Sample::offset).AnyNumber();
        f("turn", &Sample::turn);
        f("mood", &Sample::mood);
        // A rule on a list looks at its elements, so one negative duration is enough to break it.
        f("durations", &Sample::durations).Require(EachZeroOrMore, "seconds, each 0 or more");
        f("flag", &Sample::flag);
        f("text", &Sample::text);
        f("tint", &Sample::tint);
        f("target", &Sample::target);
        f("targets", &Sample::targets);
        // The list itself is not numeric. Its numbers are reached only by going down into the
        // record's own fields.
        f("steps", &Sample::steps);
    }
};

TEST(FieldRules, NumbersVectorsAnglesEnumerationsAndTheirListsAreNumericAndOnlyARuleRulesThem) {
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Describe fills the two vectors through this object, so the fields can be examined without a
    // registry, a scene or a Sample. The operations stay unused here, but the constructor takes
    // both.
    Fields<Sample> f(fields, operations);
    Sample::Describe(f);

    std::set<std::string> numeric;
    for (const FieldInfo& field : fields)
        if (field.numeric) numeric.insert(field.name);
    // A colour checks its own 0..1 channels; texts, flags and references hold no numbers.
    EXPECT_EQ(numeric,
              (std::set<std::string>{"count", "speed", "total", "offset2", "offset", "turn", "mood", "durations"}));

    // Of the eight numeric fields, `count`, `offset` and `durations` have a rule. The other five
    // remain, and the record adds `steps.seconds`. The list is compared in the order in which
    // Describe names the fields.
    std::vector<std::string> unruled;
    CollectUnruled("Sample", fields, unruled);
    EXPECT_EQ(unruled, (std::vector<std::string>{"Sample.speed", "Sample.total", "Sample.offset2", "Sample.turn",
                                                 "Sample.mood", "Sample.steps.seconds"}));
}

// Goes through the types that the engine and the game register, so a new numeric field without a
// rule makes this test fail until its author picks Require or AnyNumber.
TEST(FieldRules, EveryNumericFieldOfTheGameSaysWhatItsValuesMayBe) {
    std::vector<std::string> unruled;
    std::set<std::string> typeNames;
    for (void (*registerAll)() : {&RegisterEngineTypes, &RegisterGameTypes}) {
        for (const auto& type : TypeRegistry::RegisteredBy(registerAll)) {
            // Collected only to prove that the walk found something. With no types at all the list
            // of unruled fields would be empty, and the test would pass without having checked
            // anything.
            typeNames.insert(type->name);
            CollectUnruled(type->name, type->fields, unruled);
        }
    }
    // The walk saw the engine's and the game's types, records inside them included.
    for (const char* name : {"Collider", "NavigationAgent", "Visual", "PlayerController", "BasicEnemy", "BossLevel3",
                             "Level3Script", "DialogueManager"})
        EXPECT_TRUE(typeNames.count(name)) << name;

    // The names are joined into one text so that a single failure shows all the fields to be
    // mended, one on each line.
    std::string list;
    for (const std::string& name : unruled) list += "\n  " + name;
    EXPECT_TRUE(list.empty()) << "numeric fields with no rule (Require a check, or AnyNumber where any finite "
                                 "value means something):"
                              << list;
}

// The walk above depends on this: RegisteredBy makes its own set of types and must not add to or
// replace those that the running process uses.
TEST(FieldRules, TheRegistryCheckedAsideIsTheProcessRegistryUntouched) {
    test::TestWorld world;  // the game's types in the process registry, as in every test
    const std::size_t before = TypeRegistry::All().size();
    // The address is kept, not only the name. An entry replaced by an equal one would leave the
    // number of types unchanged, and only the pointer would show it.
    const BehaviourType* collider = TypeRegistry::Find("Collider");
    ASSERT_NE(collider, nullptr);

    // Made afresh though the process has them all already, and the process's stay as they were.
    const auto aside = TypeRegistry::RegisteredBy(&RegisterEngineTypes);
    EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [](const auto& type) { return type->name == "Collider"; }));
    EXPECT_EQ(TypeRegistry::All().size(), before);
    // Looked up by name here and by C++ type on the next line, so both ways into the registry must
    // still lead to the same entry.
    EXPECT_EQ(TypeRegistry::Find("Collider"), collider);
    EXPECT_EQ(TypeRegistry::Of(typeid(Collider)), collider);
}

class FieldRulesLoadTest : public ::testing::Test {
protected:
    // The load of one object "Thing" with one behaviour given one field value; nothing of the
    // scene runs.
    std::optional<LoadError> Load(const std::string& type, const std::string& field, const std::string& value) {
        // The value goes in as raw JSON, so numbers, arrays and lists of records can all be given
        // as they are. Thing sits under a parent, which makes the object path in an error two
        // names long: "Keep/Thing".
        const std::string text =
            R"({"objects": [{"name": "Keep", "children": [{"name": "Thing", "components": [{"type": ")" + type +
            R"(", ")" + field + R"(": )" + value + "}]}]}]}";
        // The name "rules.json" comes back as the error's file. An empty result means that the
        // load succeeded.
        return SceneLoader(test::DataDir()).LoadText(text, "rules.json", "rules").error;
    }

    test::TestWorld world;  // registers the game's types
};

// Several rows come in pairs around a limit, to show on which side it lies: a fill of 2 fails and
// 1 passes, so 1 is included, while 0 hit points fail and 0.5 passes, so 0 is not. The same field
// name may have another range in another type: phase 2 fails for BossLevel1 and passes for
// BossLevel3.
TEST_F(FieldRulesLoadTest, AValueOutsideItsFieldsRuleFailsTheLoadNamingTheObjectAndTheField) {
    struct Row {
        const char* type;
        const char* field;
        const char* value;
        const char* says;  // in the message; nullptr: the value passes the field's rule
    } rows[] = {
        {.type = "EnemyProjectile", .field = "speed", .value = "-5", .says = "expected a speed, 0 or more, got -5"},
        {.type = "EnemyProjectile", .field = "speed", .value = "0", .says = nullptr},
        {.type = "Image", .field = "fillAmount", .value = "2", .says = "expected a fill, 0..1, got 2"},
        {.type = "Image", .field = "fillAmount", .value = "1", .says = nullptr},
        {.type = "Light", .field = "color", .value = "[0.5, 2, 0.5]", .says = "linear RGB, each 0..1"},
        {.type = "BasicEnemy", .field = "health", .value = "0", .says = "expected hit points above 0, got 0"},
        {.type = "BasicEnemy", .field = "health", .value = "0.5", .says = nullptr},
        {.type = "BossLevel3", .field = "projectileNum", .value = "-1", .says = "a count of 0 or more, got -1"},
        {.type = "BossLevel1", .field = "phase", .value = "2", .says = "a phase, 0 or 1"},
        {.type = "BossLevel1", .field = "phase", .value = "1", .says = nullptr},
        {.type = "BossLevel2", .field = "phase", .value = "3", .says = "a phase, 0, 1 or 2"},
        {.type = "BossLevel3", .field = "phase", .value = "-1", .says = "a phase, 0, 1 or 2"},
        {.type = "BossLevel3", .field = "phase", .value = "2", .says = nullptr},
        {.type = "ArenaDirector", .field = "combatType", .value = "3", .says = "expected 0, 1 or 2, got 3"},
        {.type = "ArenaDirector", .field = "combatType", .value = "2", .says = nullptr},
        {.type = "Level2Script", .field = "phase", .value = "11", .says = "a phase, 0 to 10"},
        {.type = "GameMenu", .field = "qualityLevel", .value = "3", .says = "0 (low) to 2 (high)"},
        {.type = "GameMenu", .field = "qualityLevel", .value = "-1", .says = "0 (low) to 2 (high)"},
        {.type = "GameMenu", .field = "qualityLevel", .value = "2", .says = nullptr},
        {.type = "NavigationAgent", .field = "maxSpeed", .value = "-2", .says = "a speed, 0 or more"},
        {.type = "NavigationAgent", .field = "acceleration", .value = "0", .says = "an acceleration above 0"},
        {.type = "NavigationSettings", .field = "cellSize", .value = "-1", .says = "a distance above 0"},
        {.type = "NavigationSettings", .field = "agentHeight", .value = "0", .says = "a height above 0"},
        {.type = "NavigationSettings", .field = "maxSlope", .value = "90", .says = "less than 90"},
        {.type = "PlayerController", .field = "rollCooldown", .value = "-0.5", .says = "seconds, 0 or more"},
        // A record's field: the message leads from the behaviour's field down to it.
        {.type = "Visual",
         .field = "parts",
         .value = R"([{"shape": "box"}, {"glow": 1.5}])",
         .says = "element 1: glow: expected a share, 0..1, got 1.5"},
        // Any finite value is meaningful here; the float's own range still holds.
        {.type = "Collider", .field = "center", .value = "[-3, 0, 2.5]", .says = nullptr},
        {.type = "Collider", .field = "center", .value = "[-1e39, 0, 0]", .says = "3.4e38"},
    };
    for (const Row& row : rows) {
        // Names the row in a failure, which the checks below could not do by themselves since they
        // are the same for each row.
        SCOPED_TRACE(std::string(row.type) + "." + row.field + " = " + row.value);
        const auto error = Load(row.type, row.field, row.value);
        if (!row.says) {
            // The text after << is evaluated only when the check fails, so the error is not read
            // when there is none.
            EXPECT_FALSE(error) << error->Text();
            continue;
        }
        // The checks below read the error, so the test ends here if the load went through. The
        // rows after this one are then not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, "rules.json");
        EXPECT_EQ(error->objectPath, "Keep/Thing");
        // This is the behaviour's own field even when the bad value lies deeper. For the Visual
        // row it is "Visual.parts", and the way down, "element 1: glow", stands in the message.
        EXPECT_EQ(error->field, std::string(row.type) + "." + row.field);
        // Only a part of the message has to match, so a row can quote just what matters to it,
        // such as the float limit "3.4e38" for a value of -1e39.
        EXPECT_NE(error->message.find(row.says), std::string::npos) << error->Text();
    }
}

}  // namespace
}  // namespace velmora
