/*
 * Feeds broken animator files to the parser and checks the text of the error it gives back. One
 * test calls the parser directly with a table of faults, from broken encoding to wrong fields; the
 * other puts a file in a temporary data folder and loads a scene that names it, so the same
 * message travels through the scene loader. Many rows carry a value of about a megabyte, since the
 * messages have to stay short and valid UTF-8 however large or damaged the input is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/AnimatorAsset.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/TempFolder.h"
#include "support/BadDataText.h"

namespace velmora {
namespace {

using test::Huge;

// An animator of one layer "Base" whose states are `states`, and one float parameter "Speed".
std::string WithStates(const std::string& states, const std::string& layerKeys = "") {
    // `layerKeys` goes in unchanged just before "states", so text passed there must end with a
    // comma, as the rows' `(", )` endings do; otherwise the file would fail as bad JSON and not
    // for the row's own fault.
    return R"({"parameters": [{"name": "Speed", "type": "float"}], "layers": [{"name": "Base", )" + layerKeys +
           R"("states": [)" + states + "]}]}";
}
// A complete, valid state, so a file built around it fails for the fault placed elsewhere.
const std::string kIdle = R"({"name": "Idle", "length": 1})";

struct BadAnimatorFile {
    const char* kind;  // what is wrong with the file
    std::string text;
    // Fragments that must all occur in the message; each is searched for on its own, so their
    // order is not checked.
    std::vector<std::string> says;
};

// Every bad file gives one message that names the file and, past the file's text, the layer,
// state or parameter and the field; short however large the bad value.
TEST(AnimatorFileText, EachBadFileGivesOneShortMessage) {
    // Fragments such as "xxx" or 'III end without a closing quote because the message cuts the
    // huge value short. Positions count from 1: in the invalid UTF-8 row the byte C3 is the 25th
    // of the line, and it is bad because 28, which follows, cannot continue a character.
    const BadAnimatorFile rows[] = {
        {.kind = "truncated",
         .text = R"({"layers": [{"name": "Base", "states": [)",
         .says = {"not valid JSON at line 1"}},
        {.kind = "invalid UTF-8 in a string value",
         .text = "{\"layers\": [{\"name\": \"Ba\xC3\x28se\", \"states\": [" + kIdle + "]}]}",
         .says = {"invalid UTF-8 at line 1, column 25"}},
        {.kind = "UTF-16", .text = test::Utf16File(WithStates(kIdle)), .says = {"UTF-16"}},
        {.kind = "nested 10000 deep",
         .text = WithStates(R"({"name": "Idle", "length": )" + test::NestedLists(10000) + "}"),
         .says = {"nested deeper than 200 levels"}},
        {.kind = "text after the value", .text = WithStates(kIdle) + "}", .says = {"text after the value at line 1"}},
        {.kind = "1 MB parameter type",
         .text = R"({"parameters": [{"name": "Speed", "type": ")" + Huge() + R"("}], "layers": [{"states": [)" + kIdle +
                 "]}]}",
         .says = {"parameters[0] ('Speed'): \"type\" must be \"float\", \"bool\" or \"trigger\", got \"xxx"}},
        {.kind = "1 MB state name with a bad length",
         .text = WithStates(R"({"name": ")" + Huge('I') + R"(", "length": 0})"),
         .says = {"layers[0] ('Base'), states[0] ('III", "\"length\" must be a number above 0, got 0"}},
        {.kind = "1 MB layer name with a bad state",
         .text = R"({"layers": [{"name": ")" + Huge('B') + R"(", "states": [{"name": "Idle"}]}]})",
         .says = {"layers[0] ('BBB", "states[0] ('Idle'): needs \"length\""}},
        {.kind = "1 MB text as a length",
         .text = WithStates(R"({"name": "Idle", "length": ")" + Huge() + R"("})"),
         .says = {"states[0] ('Idle'): \"length\" must be a number above 0, got \"xxx"}},
        {.kind = "1 MB default state",
         .text = WithStates(kIdle, R"("defaultState": ")" + Huge() + R"(", )"),
         .says = {"layers[0] ('Base'): \"defaultState\" names no state of the layer: \"xxx"}},
        {.kind = "1 MB unknown key",
         .text = WithStates(R"({"name": "Idle", "length": 1, ")" + Huge('k') + R"(": 1})"),
         .says = {"states[0]: unknown key 'kkk"}},
        {.kind = "1 MB state a transition goes to",
         .text = WithStates(kIdle, R"("transitions": [{"from": "Any", "to": ")" + Huge() + R"(", "exitTime": 1}], )"),
         .says = {"transitions[0]: \"to\": the layer has no state 'xxx"}},
        {.kind = "1 MB parameter a condition names",
         .text = WithStates(kIdle, R"("transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": ")" +
                                       Huge() + R"("}]}], )"),
         .says = {"conditions[0]: no parameter 'xxx"}},
        {.kind = "layers of the wrong type",
         .text = R"({"layers": {"Base": []}})",
         .says = {"layers: expected a list of at least one layer"}},
        {.kind = "a text as the loop flag",
         .text = WithStates(R"({"name": "Idle", "length": 1, "loop": "yes"})"),
         .says = {"states[0] ('Idle'): \"loop\" must be true or false, got \"yes\""}},
        {.kind = "a number as a parameter",
         .text = R"({"parameters": [3], "layers": [{"states": [)" + kIdle + "]}]}",
         .says = {"parameters[0]: expected {\"name\", \"type\", \"default\"}, got 3"}},
    };
    for (const BadAnimatorFile& row : rows) {
        // Adds the row's kind to any failure below, as the rows run in one loop and share their
        // checks.
        SCOPED_TRACE(row.kind);
        std::string error;
        EXPECT_FALSE(AnimatorAsset::FromText(row.text, "animators/bad.json", error));
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and not just for the file name somewhere. Failure output is cut to 400
        // characters too, or a message that quoted a megabyte would flood the log.
        EXPECT_EQ(error.rfind("animators/bad.json: ", 0), 0u) << error.substr(0, 400);
        for (const std::string& fragment : row.says)
            EXPECT_NE(error.find(fragment), std::string::npos) << error.substr(0, 400);
        // With values of a megabyte in the file, this bound holds only if the message shortens
        // what it quotes.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
        // Shortening could split a character of several bytes, and quoting could copy the bad
        // bytes of the file; either would make the message itself invalid.
        EXPECT_TRUE(test::IsUtf8(error)) << error.substr(0, 400);
    }
}

// A scene's controller field reads its animator through the scene loader: the load fails on
// that field and quotes the animator file's error, as short.
TEST(AnimatorFileText, ASceneWhoseAnimatorFileIsBadFailsOnTheControllerField) {
    RegisterAnimationTypes();
    // One row fails while the text is being read and the other when readable JSON is checked, so
    // both sorts of error are followed through the scene loader. The byte FF cannot occur in
    // UTF-8.
    const struct {
        const char* kind;
        std::string animator;
        const char* says;
    } rows[] = {
        {.kind = "invalid UTF-8",
         .animator = WithStates("{\"name\": \"Id\xFFle\", \"length\": 1}"),
         .says = "invalid UTF-8"},
        {.kind = "1 MB default state",
         .animator = WithStates(kIdle, R"("defaultState": ")" + Huge() + R"(", )"),
         .says = "\"defaultState\" names no state of the layer: \"xxx"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // A new folder for each row, because both rows write the same file name.
        test::TempFolder data;
        // The scene gives the bare name "bad", which is looked up as animators/bad.json below the
        // data folder.
        std::filesystem::create_directories(data.Path() / "animators");
        data.Write("animators/bad.json", row.animator);
        const SceneLoadResult result =
            SceneLoader(data.Path().string())
                .LoadText(
                    R"({"objects": [{"name": "Box", "components": [{"type": "AnimationController", "controller": "bad"}]}]})",
                    "box.json", "box");
        // Fatal, because the lines below read through `result.error`.
        ASSERT_TRUE(result.error);
        const std::string text = result.error->Text();
        EXPECT_EQ(result.error->objectPath, "Box") << text.substr(0, 400);
        EXPECT_EQ(result.error->field, "AnimationController.controller") << text.substr(0, 400);
        // The loader's text has its own scene details in front, so the animator's message is
        // looked for anywhere in it, not at the start.
        EXPECT_NE(text.find("animators/bad.json: "), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find(row.says), std::string::npos) << text.substr(0, 400);
        EXPECT_LT(text.size(), 600u) << "the temporary folder's path is part of it: " << text.substr(0, 600);
        EXPECT_TRUE(test::IsUtf8(text)) << text.substr(0, 400);
    }
}

}  // namespace
}  // namespace velmora
