/*
 * Checks that ReadSavedInt brings a saved integer back into the range of its key, by writing a
 * one-line save for each case and reading it through a KeyValueStore. The cases hold level to 1 to
 * 15 and qualitylevel to 0 to 2, while a key without a range passes even INT_MIN unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempFolder.h"
#include "state/SavedIntRanges.h"

namespace velmora {
namespace {

TEST(SavedIntRanges, AnIntFarOutsideWhatItsKeyMeansIsClampedWithAWarning) {
    struct Case {
        const char* key;
        std::int32_t saved;
        std::int32_t read;
    };
    const Case cases[] = {
        {.key = "level", .saved = INT_MIN, .read = 1},
        {.key = "level", .saved = 0, .read = 1},
        {.key = "level", .saved = 16, .read = 15},
        {.key = "level", .saved = 7, .read = 7},
        {.key = "level", .saved = 15, .read = 15},
        {.key = "qualitylevel", .saved = -1, .read = 0},
        {.key = "qualitylevel", .saved = INT_MAX, .read = 2},
        {.key = "qualitylevel", .saved = 0, .read = 0},
        {.key = "unknownkey", .saved = INT_MIN, .read = INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
        test::TempFolder folder;
        folder.Write("save.txt", std::string(c.key) + " : " + std::to_string(c.saved) + " : int");
        KeyValueStore store(folder.Path());
        LogCapture log;
        EXPECT_EQ(ReadSavedInt(store, c.key), c.read);
        // A warning is due exactly when the value was changed: 16 read as 15 must log both the key
        // and 16, while 15 must stay silent.
        if (c.read == c.saved) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(c.saved)));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
        }
    }
}

}  // namespace
}  // namespace velmora
