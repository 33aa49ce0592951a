/*
 * Exercises the animator's state machine and its file format without a scene: JSON text is parsed
 * into a shared, constant asset, and a graph built on it holds the current state, parameters and
 * triggers. Tests set parameters, advance time by hand and read the state, mostly in steps of a
 * sixtieth of a second. An advance takes at most one transition, and the state it enters starts at
 * time 0, which many of the expected times rely on. The last two tests look at the asset alone,
 * for its list of clips and for the errors of bad files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimatorAsset.h"
#include "platform/animation/AnimatorGraph.h"

namespace velmora {
namespace {

// A character's controller: walking on a float, dying on a bool, attacking and flinching on
// triggers, an attack that returns to idle at its end, and a looping taunt left halfway.
constexpr const char* kCharacter = R"({
  "parameters": [
    {"name": "MoveSpeed", "type": "float", "default": 0},
    {"name": "IsDying", "type": "bool"},
    {"name": "IsTaunting", "type": "bool", "default": true},
    {"name": "Attack", "type": "trigger"},
    {"name": "Damaged", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Breathe", "length": 2, "loop": true},
      {"name": "Walk", "length": 1, "loop": true},
      {"name": "Attack", "clip": "Swing", "length": 0.5},
      {"name": "Hit", "length": 0.4},
      {"name": "Dying", "length": 1.2},
      {"name": "Taunt", "clip": "Breathe", "length": 2, "loop": true}
    ],
    "transitions": [
      {"from": "Any", "to": "Dying", "conditions": [{"parameter": "IsDying", "equals": true}]},
      {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Damaged"}]},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "greater": 0.5}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveSpeed", "less": 0.5}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Hit", "to": "Idle", "exitTime": 1},
      {"from": "Taunt", "to": "Idle", "exitTime": 0.5, "conditions": [{"parameter": "IsTaunting", "equals": false}]}
    ]
  }]
})";

// Parses anew on each call, so graphs of different tests share nothing. The check is a non-fatal
// one because a fatal assertion cannot be used in a function that returns a value; after a failure
// the result is null.
std::shared_ptr<const AnimatorAsset> Character() {
    std::string error;
    auto asset = AnimatorAsset::FromText(kCharacter, "character.json", error);
    EXPECT_TRUE(asset) << error;
    return asset;
}

constexpr float kFrame = 1.0f / 60.0f;

// Advances by whole frames, because transitions are tested once per advance and one large step
// would skip those in between. Adding 0.5 before the cast rounds to the nearest count: 0.45 s is
// 27 frames even if the division comes out just under 27.
void Step(AnimatorGraph& graph, float seconds) {
    for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) graph.Advance(kFrame);
}

// The thresholds are strict: at exactly 0.5, MoveSpeed is not greater than 0.5, so Idle stays.
TEST(AnimatorGraph, TransitionsFireOnEachKindOfParameter) {
    struct Row {
        const char* what;
        const char* from;
        std::function<void(AnimatorGraph&)> set;
        const char* expected;
    } rows[] = {
        {"float above its threshold", "Idle", [](AnimatorGraph& g) { g.SetFloat("MoveSpeed", 1.0f); }, "Walk"},
        {"float at its threshold is not above it", "Idle", [](AnimatorGraph& g) { g.SetFloat("MoveSpeed", 0.5f); },
         "Idle"},
        {"float below its threshold", "Walk", [](AnimatorGraph& g) { g.SetFloat("MoveSpeed", 0.2f); }, "Idle"},
        {"float not below its threshold", "Walk", [](AnimatorGraph& g) { g.SetFloat("MoveSpeed", 0.7f); }, "Walk"},
        {"bool equal to its value", "Walk", [](AnimatorGraph& g) { g.SetBool("IsDying", true); }, "Dying"},
        {"bool not equal to its value", "Idle", [](AnimatorGraph& g) { g.SetBool("IsDying", false); }, "Idle"},
        {"trigger set", "Idle", [](AnimatorGraph& g) { g.SetTrigger("Attack"); }, "Attack"},
        {"trigger set and reset again", "Idle",
         [](AnimatorGraph& g) {
             g.SetTrigger("Attack");
             g.ResetTrigger("Attack");
         },
         "Idle"},
    };
    for (const Row& row : rows) {
        // A new graph for each row keeps one row's triggers and parameters out of the next.
        AnimatorGraph graph(Character());
        ASSERT_TRUE(graph.Play(row.from, 0, 0.0f));
        // Makes the speed agree with the starting state before the row's own change. With the
        // default of 0, Walk would leave for Idle on the first advance, and the rows that leave
        // the speed alone would test the wrong state.
        graph.SetFloat("MoveSpeed", std::string(row.from) == "Walk" ? 1.0f : 0.0f);
        row.set(graph);
        graph.Advance(kFrame);
        EXPECT_EQ(graph.CurrentState(0).name, row.expected) << row.what;
    }
}

TEST(AnimatorGraph, ATriggerWaitsForATransitionAndOnlyTheFiringOneUsesItsTriggers) {
    AnimatorGraph graph(Character());
    graph.SetFloat("MoveSpeed", 1.0f);
    graph.Advance(kFrame);
    ASSERT_EQ(graph.CurrentState(0).name, "Walk");

    graph.SetTrigger("Attack");  // Walk has no way to Attack
    Step(graph, 1.0f);
    EXPECT_EQ(graph.IsTriggerSet("Attack"), true) << "no transition used it, so it stays set";

    graph.SetFloat("MoveSpeed", 0.0f);
    // Idle does lead to Attack on the waiting trigger, but this advance has already taken Walk to
    // Idle, so the attack needs the next one.
    graph.Advance(kFrame);
    EXPECT_EQ(graph.CurrentState(0).name, "Idle");
    EXPECT_EQ(graph.IsTriggerSet("Attack"), true) << "the float transition tests no trigger";
    graph.Advance(kFrame);
    EXPECT_EQ(graph.CurrentState(0).name, "Attack");
    EXPECT_EQ(graph.IsTriggerSet("Attack"), false);

    // Both triggers are set when the transition to Hit fires. It tests Damaged alone, so that one
    // is used up and Attack stays set for later.
    graph.SetTrigger("Attack");
    graph.SetTrigger("Damaged");
    graph.Advance(kFrame);
    EXPECT_EQ(graph.CurrentState(0).name, "Hit") << "transitions from Any go first";
    EXPECT_EQ(graph.IsTriggerSet("Damaged"), false);
    EXPECT_EQ(graph.IsTriggerSet("Attack"), true);
}

TEST(AnimatorGraph, FromAnyOnlyATriggerRestartsTheStateItLeadsTo) {
    AnimatorGraph graph(Character());
    graph.SetBool("IsDying", true);
    graph.Advance(kFrame);
    ASSERT_EQ(graph.CurrentState(0).name, "Dying");
    // Dying lasts 1.2 s, so 0.6 s brings it to 0.5. If the bool, still true, restarted the state
    // from Any on each advance, the time would stay near 0.
    Step(graph, 0.6f);
    EXPECT_NEAR(graph.CurrentState(0).normalizedTime, 0.5f, 0.01f) << "the bool holds, yet Dying runs on";

    graph.Play("Hit", 0, 0.0f);
    // Play leaves the parameters as they are, so the bool has to be cleared or the next advance
    // would go from Hit back to Dying.
    graph.SetBool("IsDying", false);
    // Half of the 0.4 s flinch, so the time is well away from 0 before the trigger restarts it and
    // the exit at its end has not been reached.
    Step(graph, 0.2f);
    graph.SetTrigger("Damaged");
    graph.Advance(kFrame);
    EXPECT_EQ(graph.CurrentState(0).name, "Hit");
    EXPECT_EQ(graph.CurrentState(0).normalizedTime, 0.0f) << "a second hit starts the flinch over";
}

TEST(AnimatorGraph, ExitTimesEndNonLoopingStatesAndPlayStartsPartWay) {
    AnimatorGraph graph(Character());
    graph.SetTrigger("Attack");
    graph.Advance(kFrame);
    ASSERT_EQ(graph.CurrentState(0).name, "Attack");
    // 27 frames of the 30 that make up the 0.5 s swing, or 0.9 of it. The next three bring it to
    // 1, and the exit is taken in the same advance that gets there.
    Step(graph, 0.45f);
    EXPECT_EQ(graph.CurrentState(0).name, "Attack");
    Step(graph, 0.05f);
    EXPECT_EQ(graph.CurrentState(0).name, "Idle") << "the 0.5 s swing returns to idle at its end";

    // The start is given as a share of the length, so 0.9 of 0.5 s is a clip time of 0.45 s. The
    // state is called Attack and its clip Swing, and the info reports both.
    graph.Play("Attack", 0, 0.9f);
    AnimatorStateInfo info = graph.CurrentState(0);
    EXPECT_EQ(info.name, "Attack");
    EXPECT_EQ(info.clip, "Swing");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.9f);
    EXPECT_FLOAT_EQ(info.ClipTime(), 0.45f);
    Step(graph, 0.05f);
    EXPECT_EQ(graph.CurrentState(0).name, "Idle") << "the last tenth of the swing took 0.05 s";

    // An unknown state and a layer that does not exist are refused by the return value, and the
    // current state is kept.
    EXPECT_FALSE(graph.Play("Fly", 0, 0.0f));
    EXPECT_FALSE(graph.Play("Idle", 1, 0.0f));
    EXPECT_EQ(graph.CurrentState(0).name, "Idle");
}

// For a loop, an exit time of 0.5 means the points 0.5, 1.5, 2.5 and so on in normalised time, and
// the conditions must hold in the advance that passes one. Being beyond a point is not enough: the
// bool cleared at 0.75 has to wait for 1.5, which is 3 s into this 2 s loop.
TEST(AnimatorGraph, ALoopingStateLeavesOnlyWhenItPassesItsExitPoint) {
    AnimatorGraph graph(Character());
    graph.Play("Taunt", 0, 0.0f);
    Step(graph, 1.5f);  // normalised 0.75: past the exit point while the bool still holds
    graph.SetBool("IsTaunting", false);
    Step(graph, 1.4f);  // 1.45: not yet at the next loop's exit point
    EXPECT_EQ(graph.CurrentState(0).name, "Taunt");
    Step(graph, 0.2f);  // 1.55
    EXPECT_EQ(graph.CurrentState(0).name, "Idle");
}

TEST(AnimatorGraph, NoTimeMeansNothingHappens) {
    AnimatorGraph graph(Character());
    graph.SetTrigger("Attack");
    // An advance of no time does not even test transitions; otherwise the trigger would start the
    // attack on the first of them. The trigger is kept for when time runs again.
    for (int i = 0; i < 10; ++i) graph.Advance(0.0f);
    EXPECT_EQ(graph.CurrentState(0).name, "Idle");
    EXPECT_EQ(graph.CurrentState(0).normalizedTime, 0.0f);
    EXPECT_EQ(graph.IsTriggerSet("Attack"), true);
}

TEST(AnimatorGraph, ParametersStartAtTheirDefaultsAndRefuseOtherKinds) {
    AnimatorGraph graph(Character());
    // The getters give an optional, so comparing with a value also fails when the name is unknown
    // or of another kind.
    EXPECT_EQ(graph.GetBool("IsTaunting"), true);
    EXPECT_EQ(graph.GetFloat("MoveSpeed"), 0.0f);
    // Setters return false in two cases seen here: a parameter of another kind, as MoveSpeed set
    // as a bool, and a name the file lacks, as Speed. Names are case-sensitive.
    EXPECT_FALSE(graph.SetBool("MoveSpeed", true));
    EXPECT_FALSE(graph.SetFloat("Speed", 1.0f));
    EXPECT_FALSE(graph.SetTrigger("IsDying"));
    EXPECT_FALSE(graph.GetFloat("IsDying").has_value());
    EXPECT_TRUE(graph.HasParameter("Damaged"));
    EXPECT_FALSE(graph.HasParameter("damaged"));
}

TEST(AnimatorGraph, ClipEventsFireWhenTheirTimePassesOnceAPlayOrOnceALoop) {
    std::string error;
    auto asset = AnimatorAsset::FromText(R"({
      "parameters": [{"name": "Attack", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.25, "call": "Step"}]},
        {"name": "Slash", "length": 0.45, "events": [{"time": 0.3, "call": "SlashEnds"}, {"time": 0.1, "call": "Whoosh"}]}],
        "transitions": [{"from": "Any", "to": "Slash", "conditions": [{"parameter": "Attack"}]},
                        {"from": "Slash", "to": "Idle", "exitTime": 1}]}]})",
                                         "events.json", error);
    ASSERT_TRUE(asset) << error;
    AnimatorGraph graph(asset);
    std::vector<const AnimatorAsset::Event*> fired;
    // Joins the names of the gathered events and empties the list, so each check sees just what
    // fired since the one before.
    auto calls = [&] {
        std::string out;
        for (const AnimatorAsset::Event* e : fired) out += (out.empty() ? "" : " ") + e->call;
        fired.clear();
        return out;
    };
    // Idle runs 1 s with its event at 0.25 s, and the four advances end at 0.2, 0.3, 1.2 and 1.3
    // s. The event fires in the second and the fourth, whose spans contain 0.25 and 1.25.
    graph.Advance(0.2f, &fired);
    EXPECT_EQ(calls(), "") << "the idle loop is at 0.2 s";
    graph.Advance(0.1f, &fired);
    EXPECT_EQ(calls(), "Step");
    graph.Advance(0.9f, &fired);
    EXPECT_EQ(calls(), "") << "the next loop's 0.25 s is at 1.25 s";
    graph.Advance(0.1f, &fired);
    EXPECT_EQ(calls(), "Step") << "once more in the next loop (1.3 s)";

    graph.SetTrigger("Attack");
    graph.Advance(0.05f, &fired);  // the idle state's last step, then into the slash
    fired.clear();
    // The slash began at 0 in the advance before, so this one covers 0 to 0.2 s and passes the
    // event at 0.1; the next, up to 0.4 s, passes the one at 0.3.
    graph.Advance(0.2f, &fired);
    EXPECT_EQ(calls(), "Whoosh") << "events come in time order, not file order";
    graph.Advance(0.2f, &fired);
    EXPECT_EQ(calls(), "SlashEnds");
    // These two reach 0.44 and 0.48 s, past the 0.45 s end, so the graph returns to Idle at time
    // 0, too early for that state's own event at 0.25 s.
    graph.Advance(0.04f, &fired);
    graph.Advance(0.04f, &fired);
    EXPECT_EQ(calls(), "") << "a clip that plays once passes its events once";

    graph.SetTrigger("Attack");
    graph.Advance(0.01f, &fired);
    fired.clear();
    // The slash is at 0.05 s and the next advance takes it to 0.06 before restarting it, so its
    // first event at 0.1 s is not reached.
    graph.Advance(0.05f, &fired);
    graph.SetTrigger("Attack");  // cut short before its events
    graph.Advance(0.01f, &fired);
    EXPECT_EQ(calls(), "") << "a state left before an event's time does not call it";
}

TEST(AnimatorAsset, ListsEachClipOnceWithItsLength) {
    auto asset = Character();
    // Idle and Taunt share Breathe, which appears once. A state without a clip, such as Walk,
    // gives its own name to its clip. The order is that of first use among the states, and
    // comparing the lists checks it.
    const std::vector<AnimationClip> expected = {{"Breathe", 2.0f, true},
                                                 {"Walk", 1.0f, true},
                                                 {"Swing", 0.5f, false},
                                                 {"Hit", 0.4f, false},
                                                 {"Dying", 1.2f, false}};
    EXPECT_EQ(asset->Clips(), expected);
}

TEST(AnimatorAsset, BadFilesSayWhereAndWhatIsWrong) {
    const std::string params =
        R"("parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"}])";
    // With no clip given, this state's clip is also called Idle and lasts 1 s. That is why the row
    // whose Run state uses the clip Idle with a length of 2 is refused: one clip cannot have two
    // lengths.
    const std::string idle = R"({"name": "Idle", "length": 1})";
    struct Row {
        std::string layer;  // the body of the one layer
        const char* message;
    } rows[] = {
        {R"("states": [{"name": "Idle"}])", "layers[0] ('Base'), states[0] ('Idle'): needs \"length\""},
        {R"("states": [{"name": "Idle", "length": 0}])", "\"length\" must be a number above 0"},
        {R"("states": [)" + idle + "," + idle + "]", "a second state of this name"},
        {R"("states": [)" + idle + R"(, {"name": "Run", "clip": "Idle", "length": 2}])",
         "clip 'Idle' was given another length"},
        {R"("states": [)" + idle + R"(], "defaultState": "Run")", "\"defaultState\" names no state"},
        {R"("states": [)" + idle + R"(], "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}])",
         "transitions[0]: \"to\": the layer has no state 'Run'"},
        {R"("states": [)" + idle + R"(], "transitions": [{"from": "Any", "to": "Idle"}])", "needs an \"exitTime\""},
        {R"("states": [)" + idle +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Jump"}]}])",
         "conditions[0]: no parameter 'Jump'"},
        {R"("states": [)" + idle +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Speed", "equals": true}]}])",
         "float 'Speed' is tested with one of \"greater\" or \"less\""},
        {R"("states": [)" + idle +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Go", "equals": true}]}])",
         "trigger 'Go' is tested by naming it alone"},
        {R"("states": [)" + idle + R"(], "speed": 2)", "unknown key 'speed'"},
        {R"("states": [{"name": "Idle", "length": 1, "events": [{"time": 1.5, "call": "Hit"}]}])",
         "events[0]: \"time\" must be at most the clip's length"},
        {R"("states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5}]}])",
         "events[0]: needs a non-empty text \"call\""},
        {R"("states": [{"name": "Idle", "length": 1, "events": [{"time": 0, "call": "Hit"}]}])",
         "\"time\" must be a number above 0"},
    };
    for (const Row& row : rows) {
        // The parameters and the layer's name are valid in all rows, so the fault comes from the
        // row's text; Speed and Go are there for the conditions that test a parameter in the wrong
        // way.
        const std::string text = "{" + params + R"(, "layers": [{"name": "Base", )" + row.layer + "}]}";
        std::string error;
        EXPECT_FALSE(AnimatorAsset::FromText(text, "animators/bad.json", error)) << row.message;
        EXPECT_NE(error.find("animators/bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(row.message), std::string::npos) << "got: " << error;
    }
    std::string error;
    // The list of layers is empty too, yet the message is about the parameter's type, so
    // parameters are checked before layers.
    EXPECT_FALSE(
        AnimatorAsset::FromText(R"({"parameters": [{"name": "X", "type": "int"}], "layers": []})", "p.json", error));
    EXPECT_NE(error.find("parameters[0] ('X'): \"type\" must be"), std::string::npos) << error;
    // Text that ends early is reported as bad JSON under the file name passed in, before any field
    // is looked at.
    EXPECT_FALSE(AnimatorAsset::FromText("{\"layers\": [", "broken.json", error));
    EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
