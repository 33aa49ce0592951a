/*
 * Checks the log through its public calls: the text Excerpt makes of bad input, and the files left
 * on disk after SetLogFile, Error and CloseLogFile. The file tests each write into a TempFolder of
 * their own and read the log back only after closing it. Log is called without an instance, so a
 * file opened in one test must be closed before that test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

namespace velmora {
namespace {

using test::TempFolder;

TEST(Log, ExcerptQuotesAShortPrefixOfBadInput) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    // With limit 3 the cut would land between the two bytes of é, so only 2 bytes are kept, while
    // the note still gives the full 6. The explicit length 5 keeps the NUL inside the last text.
    const Case cases[] = {
        {.name = "short text as is", .text = "level", .limit = 80, .expected = "level"},
        {.name = "long text cut with its size",
         .text = std::string(1000, 'a'),
         .limit = 80,
         .expected = std::string(80, 'a') + "\u2026(1000 bytes)"},
        {.name = "a cut never splits a character",
         .text = "ab\u00e9cd",  // é is two bytes, at 2 and 3
         .limit = 3,
         .expected = "ab\u2026(6 bytes)"},
        {.name = "control bytes are spelled out",
         .text = std::string("a\nb\0c", 5),
         .limit = 80,
         .expected = "a\\x0Ab\\x00c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::Excerpt(c.text, c.limit), c.expected) << c.name;
    }
}

TEST(Log, ALargeLogIsRotatedWhenItOpens) {
    TempFolder folder;
    const std::string old(1536 * 1024, 'o');
    folder.Write("velmora.log", old);
    Log::SetLogFile((folder.Path() / "velmora.log").string(), {.rotateAbove = 1024 * 1024});
    Log::Error("a line of the new run");
    Log::CloseLogFile();
    EXPECT_EQ(folder.Read("velmora.log.1"), old);
    const std::string fresh = folder.Read("velmora.log");
    EXPECT_NE(fresh.find("a line of the new run"), std::string::npos);
    // The old content is 1572864 bytes, so a size under 200 shows that none of it was carried
    // over.
    EXPECT_LT(fresh.size(), 200u);

    // A small log is appended to.
    Log::SetLogFile((folder.Path() / "velmora.log").string(), {.rotateAbove = 1024 * 1024});
    Log::Error("a second run");
    Log::CloseLogFile();
    EXPECT_NE(folder.Read("velmora.log").find("a line of the new run"), std::string::npos);
    EXPECT_EQ(folder.Read("velmora.log.1"), old);
}

TEST(Log, OneRunAppendsABoundedAmount) {
    TempFolder folder;
    Log::SetLogFile((folder.Path() / "velmora.log").string(), {.sessionBytes = 4096});
    // Each message has 106 characters, so 1000 of them go far beyond the 4096 bytes allowed.
    for (int i = 0; i < 1000; ++i) Log::Error("a line repeated in a loop " + std::string(80, '-'));
    Log::CloseLogFile();
    const std::string written = folder.Read("velmora.log");
    // The extra 200 bytes leave room for the closing notice looked for below.
    EXPECT_LE(written.size(), 4096u + 200u);
    EXPECT_NE(written.find("reached its size"), std::string::npos);
}

}  // namespace
}  // namespace velmora
