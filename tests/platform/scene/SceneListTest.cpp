/*
 * Reads the game's own scene list, then a table of broken lists, each written as scenes/list.json
 * in a temporary data folder. A failed Read must return false, leave the list empty and give one
 * short, readable message that starts with the file's path. Entries are numbered from 0, both in
 * NameAt() and in the messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/SceneList.h"
#include "platform/store/TempFolder.h"
#include "support/BadDataText.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(SceneList, TheGameListsTheMenuAndFourteenLevels) {
    SceneList list;
    std::string error;
    ASSERT_TRUE(list.Read(test::DataDir(), error)) << error;
    ASSERT_EQ(list.Count(), 15);
    EXPECT_EQ(list.NameAt(0), "menu");
    EXPECT_EQ(list.NameAt(14), "level14");
}

// A bad list fails the read with one short message naming the file, and leaves no scenes.
TEST(SceneList, EachBadListFailsWithOneShortMessage) {
    const struct {
        const char* kind;  // what is wrong with the file
        // The invalid UTF-8 row splits its literal after \xFF, because the `e` that follows would
        // be read as one more hex digit of the escape.
        std::string text;
        // Each fragment listed must occur in the message.
        std::vector<std::string> says;
    } rows[] = {
        {.kind = "truncated", .text = R"(["menu", "level1")", .says = {"not valid JSON at line 1"}},
        {.kind = "invalid UTF-8 in a string value",
         .text = "[\"menu\", \"lev\xFF"
                 "el1\"]",
         .says = {"invalid UTF-8 at line 1, column 14"}},
        {.kind = "UTF-16", .text = test::Utf16File(R"(["menu", "level1"])"), .says = {"UTF-16"}},
        {.kind = "nested 10000 deep", .text = test::NestedLists(10000), .says = {"nested deeper than 200 levels"}},
        {.kind = "text after the value",
         .text = R"(["menu"] ["level1"])",
         .says = {"text after the value at line 1, column 10"}},
        {.kind = "1 MB name that is a path",
         .text = R"(["menu", "../)" + test::Huge() + R"("])",
         .says = {"entry 1 must be a scene name (letters, digits, _ and -), got \"../xxx"}},
        {.kind = "an object for the list",
         .text = R"({"scenes": ["menu"]})",
         .says = {"expected a list of scene names, got {\"scenes\":[\"menu\"]}"}},
        {.kind = "a number for a name", .text = R"(["menu", 1])", .says = {"entry 1 must be a scene name", "got 1"}},
        {.kind = "an empty name", .text = R"(["menu", ""])", .says = {"entry 1 must be a scene name", "got \"\""}},
        {.kind = "a name listed twice",
         .text = R"(["menu", "level1", "level1"])",
         .says = {"entry 2, 'level1', is entry 1 already"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // A new folder for each row, so no list from an earlier row can be read by mistake.
        test::TempFolder data;
        std::filesystem::create_directories(data.Path() / "scenes");
        data.Write("scenes/list.json", row.text);
        SceneList list;
        std::string error;
        EXPECT_FALSE(list.Read(data.Path().string(), error));
        EXPECT_EQ(list.Count(), 0);
        // rfind with position 0 matches only at the very start, so this tests that the message
        // begins with the path.
        EXPECT_EQ(error.rfind((data.Path() / "scenes/list.json").string() + ": ", 0), 0u) << error.substr(0, 400);
        for (const std::string& fragment : row.says)
            EXPECT_NE(error.find(fragment), std::string::npos) << error.substr(0, 400);
        // Matters most for the huge name: the message may quote only its beginning.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
        // Bad bytes from the file must not be copied into the message.
        EXPECT_TRUE(test::IsUtf8(error)) << error.substr(0, 400);
    }
}

}  // namespace
}  // namespace velmora
