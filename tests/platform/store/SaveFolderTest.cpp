/*
 * Checks how the save, state and config folders are chosen from a command line value, environment
 * values and the home folder. The values are passed in as plain arguments, so the tests need not
 * change the process environment, and only the resulting path is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/SaveFolder.h"

namespace velmora {
namespace {

// For the pointer fields, null stands for an unset variable and "" for one that is set but empty;
// the command line is a string, so there empty means not given.
struct FolderCase {
    const char* name;
    std::string commandLine;
    const char* envSaveDir;
    const char* xdgHome;
    const char* home;
    std::string expectedSave;
    std::string expectedState;
};

// The rows go down the order of precedence, each removing the source that won before. A relative
// save variable is kept as given, while a relative base directory is ignored.
TEST(SaveFolder, CommandLineThenEnvironmentThenBaseDirectoryThenHome) {
    const std::vector<FolderCase> cases = {
        {"command line wins", "/cli", "/env", "/xdg", "/home/p", "/cli", "/xdg/velmora"},
        {"save variable next", "", "/env", "/xdg", "/home/p", "/env", "/xdg/velmora"},
        {"relative save variable kept", "", "saves", "/xdg", "/home/p", "saves", "/xdg/velmora"},
        {"empty save variable ignored", "", "", "/xdg", "/home/p", "/xdg/velmora", "/xdg/velmora"},
        {"base directory", "", nullptr, "/xdg", "/home/p", "/xdg/velmora", "/xdg/velmora"},
        {"empty base directory ignored", "", nullptr, "", "/home/p", "/home/p/.local/share/velmora",
         "/home/p/.local/state/velmora"},
        {"relative base directory ignored", "", nullptr, "xdg", "/home/p", "/home/p/.local/share/velmora",
         "/home/p/.local/state/velmora"},
        {"unset base directory", "", nullptr, nullptr, "/home/p", "/home/p/.local/share/velmora",
         "/home/p/.local/state/velmora"},
        {"no home at all", "", nullptr, nullptr, nullptr, "velmora", "velmora"},
    };
    for (const FolderCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ResolveSaveFolder(row.commandLine, row.envSaveDir, row.xdgHome, row.home), row.expectedSave);
        // Neither the command line nor the save variable is passed here, so "/cli" moves the saves
        // but leaves the state in /xdg/velmora.
        EXPECT_EQ(ResolveStateFolder(row.xdgHome, row.home), row.expectedState);
    }
}

// Follows the same fallback as the other folders: an empty, unset or relative base directory gives
// way to .config under home, and without a home the bare relative name "velmora" remains.
TEST(SaveFolder, TheSettingsLiveInTheConfigFolder) {
    struct Row {
        const char* name;
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    };
    const Row rows[] = {
        {.name = "base directory", .xdgConfigHome = "/cfg", .home = "/home/p", .expected = "/cfg/velmora"},
        {.name = "empty", .xdgConfigHome = "", .home = "/home/p", .expected = "/home/p/.config/velmora"},
        {.name = "unset", .xdgConfigHome = nullptr, .home = "/home/p", .expected = "/home/p/.config/velmora"},
        {.name = "relative", .xdgConfigHome = "cfg", .home = "/home/p", .expected = "/home/p/.config/velmora"},
        {.name = "no home", .xdgConfigHome = nullptr, .home = nullptr, .expected = "velmora"},
    };
    for (const Row& row : rows) EXPECT_EQ(ResolveConfigFolder(row.xdgConfigHome, row.home), row.expected) << row.name;
}

}  // namespace
}  // namespace velmora
