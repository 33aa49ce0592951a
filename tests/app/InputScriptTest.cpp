/*
 * Checks the text form of input scripts in both directions. A script built in memory is written
 * out and parsed back, a hand-written one shows what may be left out, and a table of faulty texts
 * pins down the refusals. Parsing signals failure by an empty optional and puts the reason into
 * the caller's `error` string, so the tests look at both.
 */
#include <gtest/gtest.h>

#include "app/InputRecorder.h"
#include "app/InputScript.h"

namespace velmora {
namespace {

TEST(InputScript, WrittenTextReadsBackExactly) {
    InputScript script;
    script.scene = "data/scenes/arena.json";
    // The largest 64-bit value, 2^64 - 1: it would not survive a trip through a double or a signed
    // 64-bit number.
    script.seed = 18446744073709551615ull;
    script.seconds = 20.0;
    // The returned reference points into the vector and may dangle after the next add, which can
    // move the events, so each event is filled in before another is added.
    auto add = [&](long frame, InputEvent::Device device) -> InputEvent& {
        InputEvent& e = script.events.emplace_back();
        e.frame = frame;
        e.device = device;
        return e;
    };
    // Two events may share a frame. Their floats need up to nine significant digits in the text to
    // come back unchanged: with six, 1.0f / 3.0f would be read as 0.333333.
    add(0, InputEvent::Device::Stick).value = {0.976187050f, -0.216930464f};
    add(0, InputEvent::Device::Stick).value = {1.0f / 3.0f, -1e-7f};
    InputEvent& button = add(130, InputEvent::Device::Button);
    button.control = "Controls/Attack Button";  // a name may hold a space
    button.action = InputEvent::Action::Release;
    InputEvent& key = add(131, InputEvent::Device::Key);
    key.key = Key::Space;
    key.action = InputEvent::Action::Down;
    InputEvent& pointer = add(140, InputEvent::Device::Pointer);
    pointer.pointer = 2;
    pointer.action = InputEvent::Action::Move;
    pointer.value = {1201.5f, 33.25f};

    std::string error;
    const std::optional<InputScript> read = ParseInputScript(script.Text(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->scene, script.scene);
    EXPECT_EQ(read->seed, script.seed);
    EXPECT_EQ(read->seconds, script.seconds);
    ASSERT_EQ(read->events.size(), script.events.size());
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        const InputEvent& a = script.events[i];
        const InputEvent& b = read->events[i];
        EXPECT_EQ(b.frame, a.frame) << i;
        EXPECT_EQ(b.device, a.device) << i;
        EXPECT_EQ(b.action, a.action) << i;
        if (a.device == InputEvent::Device::Stick || a.device == InputEvent::Device::Pointer) {
            // Bit for bit: a replay pushes the stick exactly as far as the recording did.
            EXPECT_EQ(b.value.x, a.value.x) << i;
            EXPECT_EQ(b.value.y, a.value.y) << i;
        }
    }
    EXPECT_EQ(read->events[2].control, "Controls/Attack Button");
    EXPECT_EQ(read->events[3].key, Key::Space);
    EXPECT_EQ(read->events[4].pointer, 2);
}

TEST(InputScript, AHandWrittenScriptNeedsOnlyItsScene) {
    std::string error;
    // The comment, the blank line, the leading spaces and the carriage return must all be
    // tolerated. With no lines for them, the seed is 0 and the length 60 seconds.
    const std::optional<InputScript> read = ParseInputScript(
        "# walk north, then hit\n\nscene arena\n  frame 0 stick 0 1\r\nframe 60 button Controls/AttackButton click\n",
        error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 0u);
    EXPECT_EQ(read->seconds, 60.0);
    ASSERT_EQ(read->events.size(), 2u);
    EXPECT_EQ(read->events[1].frame, 60);
    EXPECT_EQ(read->events[1].action, InputEvent::Action::Click);
}

TEST(InputScript, BadLinesAreRefusedWithTheirNumberAndReason) {
    struct Row {
        std::string text;
        std::string error;  // a part of the message
    };
    const std::vector<Row> rows = {
        {.text = "frame 0 stick 0 1\n", .error = "no 'scene NAME' line"},
        {.text = "scene arena\nframe -1 stick 0 1\n", .error = "line 2"},
        {.text = "scene arena\nframe x stick 0 1\n", .error = "frame number"},
        {.text = "scene arena\nframe 5 stick 0 1\nframe 4 stick 0 0\n", .error = "line 3"},
        {.text = "scene arena\nframe 0 stick 2 0\n", .error = "from -1 to 1"},
        {.text = "scene arena\nframe 0 stick nan 0\n", .error = "from -1 to 1"},
        {.text = "scene arena\nframe 0 stick 0\n", .error = "two numbers"},
        {.text = "scene arena\nframe 0 key Shiftt down\n", .error = "key name"},
        {.text = "scene arena\nframe 0 key A pressed\n", .error = "down or up"},
        {.text = "scene arena\nframe 0 button Controls/AttackButton\n", .error = "press, release or click"},
        {.text = "scene arena\nframe 0 button click\n", .error = "object path"},
        {.text = "scene arena\nframe 0 pointer 0 down 10\n", .error = "point x y"},
        {.text = "scene arena\nframe 0 wheel 1\n", .error = "unknown device 'wheel'"},
        {.text = "scene arena\nseed -2\n", .error = "whole number"},
        {.text = "scene arena\nseconds inf\n", .error = "seconds needs"},
        {.text = "scene arena\njump\n", .error = "expected scene, seed, seconds or frame"},
        // A long bad line is quoted only in part.
        {.text = "scene arena\nframe 0 " + std::string(5000, 'x') + "\n", .error = "...'"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(row.text, error)) << row.text;
        EXPECT_NE(error.find(row.error), std::string::npos) << row.text.substr(0, 80) << " gave: " << error;
        // This bites on the last row: its bad line has over 5000 characters, yet the whole message
        // must stay under 300.
        EXPECT_LT(error.size(), 300u) << row.text.substr(0, 80);
    }
}

// The folder does not exist, so the script cannot be read from it and the recorder cannot create
// its file there either.
TEST(InputScript, AFileThatCannotBeReadIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos) << error;
    InputScript script;
    script.scene = "arena";
    InputRecorder recorder;
    EXPECT_FALSE(recorder.Open("/nonexistent/run.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
