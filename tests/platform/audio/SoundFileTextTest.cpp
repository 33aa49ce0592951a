/*
 * Feeds damaged or oversized sound files to the two readers of the format and checks the one
 * message each gives. Roll builds a file with one clip from raw JSON pieces, so that a row can
 * spoil one field and keep the rest good. The first test passes the text straight to
 * SoundBank::Parse and reads the problems list. The second writes it to a temporary folder, builds
 * a SilentAudioBackend on that folder and reads the captured log. The two readers have different
 * rules, so each has its own table, but both must keep messages short and in valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"
#include "support/BadDataText.h"

namespace velmora {
namespace {

using test::Huge;
using test::NestedLists;

// One clip that the synthesiser and the silent back end both accept, with one field swapped
// for something else.
std::string Roll(const std::string& name, const std::string& length, const std::string& layers) {
    // The arguments go in as raw JSON, so text must bring its own quotes: "\"roll\"" gives a valid
    // name, while "7" gives a number where a name belongs.
    return R"({"clips": [{"name": )" + name + R"(, "length": )" + length + R"(, "layers": )" + layers + "}]}";
}
// The smallest layer list that is accepted: noise needs no frequency, as it has no pitch.
const std::string kNoise = R"([{"wave": "noise"}])";

// The rows fill this with designated initialisers, which must keep the order of the fields here.
struct BadSoundFile {
    const char* kind;  // what is wrong with the file
    std::string text;
    // False: the file loads and only the clip is left out.
    bool wholeFileFails;
    // Every fragment must occur in the one message, in whatever order.
    std::vector<std::string> says;
};

// Has no flag for a whole-file failure: the silent back end reads the file in its constructor,
// which returns nothing, so only the warning and the lengths can be checked.
struct BadLengthsFile {
    const char* kind;
    std::string text;
    std::vector<std::string> says;
};

// What the synthesiser's bank says of each file: one message, naming the file and, past the
// file's text, the clip and the field; short however large the bad value.
TEST(SoundFileText, TheSoundBankGivesOneShortMessageForEachBadFile) {
    // The columns count bytes from 1. In the UTF-8 row, {"clips": [{"name": takes 19 and a space
    // makes 20, then come the quote, r and o, so the bad byte is at 24. The \xFF escape ends there
    // because l is not a hex digit.
    const BadSoundFile rows[] = {
        {.kind = "truncated",
         .text = R"({"clips": [{"name": "roll", "length": 0.4,)",
         .wholeFileFails = true,
         .says = {"not valid JSON at line 1"}},
        {.kind = "invalid UTF-8 in a string value",
         .text = Roll("\"ro\xFFll\"", "0.4", kNoise),
         .wholeFileFails = true,
         .says = {"invalid UTF-8 at line 1, column 24"}},
        {.kind = "UTF-16",
         .text = test::Utf16File(Roll("\"roll\"", "0.4", kNoise)),
         .wholeFileFails = true,
         .says = {"UTF-16"}},
        {.kind = "nested 10000 deep",
         .text = Roll("\"roll\"", NestedLists(10000), kNoise),
         .wholeFileFails = true,
         .says = {"nested deeper than 200 levels"}},
        {.kind = "text after the value",
         .text = R"({"clips": []} {"clips": []})",
         .wholeFileFails = true,
         .says = {"text after the value at line 1, column 15"}},
        {.kind = "clips of the wrong type",
         .text = R"({"clips": {"roll": 0.4}})",
         .wholeFileFails = true,
         .says = {"expected {\"clips\": ["}},
        {.kind = "1 MB wave name",
         .text = Roll("\"roll\"", "0.4", R"([{"wave": ")" + Huge() + "\"}]"),
         .wholeFileFails = false,
         .says = {"clip 'roll': layers[0]: \"wave\" must be sine, square, saw, triangle or noise, got \"xxx"}},
        {.kind = "1 MB text as the length",
         .text = Roll("\"roll\"", "\"" + Huge() + "\"", kNoise),
         .wholeFileFails = false,
         .says = {"clip 'roll': \"length\" must be seconds above 0, up to 30, got \"xxx"}},
        {.kind = "1 MB clip name with a bad length",
         .text = Roll("\"" + Huge('r') + "\"", "-1", kNoise),
         .wholeFileFails = false,
         .says = {"clip 'rrr", "\"length\" must be seconds above 0"}},
        {.kind = "1 MB unknown key",
         .text = R"({"clips": [{"name": "roll", "length": 0.4, "layers": [{"wave": "noise", ")" + Huge('k') +
                 R"(": 1}]}]})",
         .wholeFileFails = false,
         .says = {"clip 'roll': layers[0]: \"kkk", "is not a known key"}},
        {.kind = "1 MB text inside a layer list",
         .text = Roll("\"roll\"", "0.4", "[[[\"" + Huge() + "\"]]]"),
         .wholeFileFails = false,
         .says = {"clip 'roll': layers[0]: must be an object {\"wave\": ...}, got [[\"xxx"}},
        {.kind = "a number as the length, in quotes",
         .text = Roll("\"roll\"", "\"0.4\"", kNoise),
         .wholeFileFails = false,
         .says = {"\"length\" must be seconds above 0, up to 30, got \"0.4\""}},
        {.kind = "a list as the name",
         .text = Roll("[\"roll\"]", "0.4", kNoise),
         .wholeFileFails = false,
         .says = {"clips[0]: \"name\" must be the clip's name", "got [\"roll\"]"}},
    };
    for (const BadSoundFile& row : rows) {
        SCOPED_TRACE(row.kind);
        SoundBank bank;
        std::vector<std::string> problems;
        // With a bad clip the parse still succeeds, and with a bad file it fails. The bank is
        // empty in both cases, because no row has a good clip.
        EXPECT_EQ(bank.Parse(row.text, "data/sounds.json", problems), !row.wholeFileFails);
        EXPECT_TRUE(bank.Recipes().empty());
        ASSERT_EQ(problems.size(), 1u);
        const std::string& message = problems[0];
        EXPECT_EQ(message.rfind("data/sounds.json: ", 0), 0u) << message;
        for (const std::string& fragment : row.says) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        // The bad value may be 1 MB long, so the message has to quote only its beginning. On
        // failure the test prints just 400 characters too, to keep its own output readable.
        EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
        // A message quotes text from the file, so it must stay valid UTF-8 even when the file is
        // not.
        EXPECT_TRUE(test::IsUtf8(message)) << message.substr(0, 400);
    }
}

// The silent back end reads only the lengths of the same file: a bad file is one warning that
// names the file, and the clips it could not read last 0 s.
TEST(SoundFileText, TheSilentBackendWarnsOnceForEachBadFile) {
    // The limits differ from the bank's: here a length may be 0 and no upper bound is named. In
    // the row with text after the value, the good file is 75 characters and a space follows, which
    // puts the stray bracket at column 77.
    const BadLengthsFile rows[] = {
        {.kind = "truncated",
         .text = R"({"clips": [{"name": "roll", "length": 0.4,)",
         .says = {"not valid JSON at line 1"}},
        {.kind = "invalid UTF-8 in a string value",
         .text = Roll("\"ro\xFFll\"", "0.4", kNoise),
         .says = {"invalid UTF-8 at line 1, column 24"}},
        {.kind = "UTF-16", .text = test::Utf16File(Roll("\"roll\"", "0.4", kNoise)), .says = {"UTF-16"}},
        {.kind = "nested 10000 deep",
         .text = Roll("\"roll\"", NestedLists(10000), kNoise),
         .says = {"nested deeper than 200 levels"}},
        {.kind = "text after the value",
         .text = Roll("\"roll\"", "0.4", kNoise) + " ]",
         .says = {"text after the value at line 1, column 77"}},
        {.kind = "1 MB text as the length",
         .text = Roll("\"roll\"", "\"" + Huge() + "\"", kNoise),
         .says = {"clips[0] ('roll'): \"length\" must be seconds, 0 or more, got \"xxx"}},
        {.kind = "1 MB clip name with a bad length",
         .text = Roll("\"" + Huge('r') + "\"", "-1", kNoise),
         .says = {"clips[0] ('rrr", "\"length\" must be seconds, 0 or more, got -1"}},
        {.kind = "clips of the wrong type", .text = R"({"clips": 3})", .says = {"expected {\"clips\": ["}},
        {.kind = "a number as the name",
         .text = Roll("7", "0.4", kNoise),
         .says = {"clips[0]: expected an object with a \"name\" text"}},
    };
    for (const BadLengthsFile& row : rows) {
        SCOPED_TRACE(row.kind);
        // A new folder for each row, so no row can read the file of the one before.
        test::TempFolder data;
        data.Write("sounds.json", row.text);
        // Must come before the back end, whose constructor logs the warning.
        LogCapture log;
        const SilentAudioBackend silent(data.Path().string());
        EXPECT_EQ(silent.ClipLength("roll"), 0.0f);
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        // The count above has just shown that there is a warning, so the log is not empty here.
        const std::string& message = log.Lines().back().text;
        EXPECT_NE(message.find((data.Path() / "sounds.json").string() + ": "), std::string::npos) << message;
        for (const std::string& fragment : row.says) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
        EXPECT_TRUE(test::IsUtf8(message)) << message.substr(0, 400);
    }
}

}  // namespace
}  // namespace velmora
