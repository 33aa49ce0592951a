// Where the program finds its data: given folders win, else it looks from its own place, as
// installed and as built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "platform/store/TempFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A machine with the game installed under prefix/, a build folder with its data link, and a
// bare copy of the program with nothing beside it.
class DataFolderTest : public ::testing::Test {
protected:
    // Program("build/velmora") has to run before the link is made, because it creates build/ and a
    // symlink cannot be placed in a folder that does not exist.
    void SetUp() override {
        Program("prefix/bin/velmora");
        Data("prefix/share/velmora");
        Program("build/velmora");
        Data("source/data");
        fs::create_directory_symlink(root() / "source/data", root() / "build/data");
        Program("bare/bin/velmora");
        // A share/velmora without a scene list is not the game's data.
        fs::create_directories(root() / "bare/share/velmora/scenes");
    }
    const fs::path& root() const { return temp.Path(); }
    // The lookup is only handed the program's path, so a small text file can stand for the binary.
    // The parent folders are made first because ofstream creates none.
    void Program(const std::string& path) {
        fs::create_directories((root() / path).parent_path());
        std::ofstream(root() / path) << "#!/bin/sh\n";
    }
    void Data(const std::string& folder) {
        fs::create_directories(root() / folder / "scenes");
        std::ofstream(root() / folder / "scenes/list.json") << "{\"scenes\": []}\n";
    }
    // GoogleTest builds a new fixture for each test, so a folder that one test adds, such as
    // prefix/bin/data, is not there for the others.
    test::TempFolder temp;
};

TEST_F(DataFolderTest, GivenFoldersWinThenThePlacesBesideTheProgram) {
    struct Row {
        const char* what = "";
        std::string commandLine = {};
        // nullptr means the variable is not set, while "" means it is set but empty; the third row
        // expects an empty one to fall through to the installed data.
        const char* environment = nullptr;
        std::string program = {};  // under the test's root; "" when the program's place is unknown
        std::string path = {};     // under the test's root, or as given
        std::string source = {};
    };
    const std::string installed = "prefix/share/velmora";
    const Row rows[] = {
        {.what = "--data-dir over everything",
         .commandLine = "/given/data",
         .environment = "/env/data",
         .program = "prefix/bin/velmora",
         .path = "/given/data",
         .source = "--data-dir"},
        {.what = "VELMORA_DATA_DIR over the installed data",
         .environment = "/env/data",
         .program = "prefix/bin/velmora",
         .path = "/env/data",
         .source = "VELMORA_DATA_DIR"},
        {.what = "an empty VELMORA_DATA_DIR is not set",
         .environment = "",
         .program = "prefix/bin/velmora",
         .path = installed,
         .source = "installed"},
        {.what = "installed: ../share/velmora from bin/",
         .program = "prefix/bin/velmora",
         .path = installed,
         .source = "installed"},
        {.what = "a build folder: its data link",
         .program = "build/velmora",
         .path = "build/data",
         .source = "build folder"},
        {.what = "given folders are taken without a look",
         .commandLine = "/no/such/folder",
         .program = "",
         .path = "/no/such/folder",
         .source = "--data-dir"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An unknown place has to reach the lookup as an empty path; root() / "" would name the
        // test's root folder instead.
        const fs::path program = row.program.empty() ? fs::path() : root() / row.program;
        const DataFolder found = FindDataFolder(row.commandLine, row.environment, program, "../share/velmora");
        const bool given = row.source == "--data-dir" || row.source == "VELMORA_DATA_DIR";
        // A given folder is expected back word for word, while "build/data" becomes the root plus
        // build/data: the link's own path, not the source/data it leads to.
        EXPECT_EQ(found.path, given ? row.path : (root() / row.path).string());
        EXPECT_EQ(found.source, row.source);
    }
}

// Both folders hold a scene list here, so only the order of the lookup decides between them.
TEST_F(DataFolderTest, TheInstalledDataComesBeforeADataFolderBesideTheProgram) {
    Data("prefix/bin/data");
    const DataFolder found = FindDataFolder("", nullptr, root() / "prefix/bin/velmora", "../share/velmora");
    EXPECT_EQ(found.path, (root() / "prefix/share/velmora").string());
    EXPECT_EQ(found.source, "installed");
}

// bare/share/velmora has a scenes folder but no list.json, and bare/bin/data does not exist, so
// neither is taken. `looked` must keep them in this order and without "..": bare/bin joined with
// ../share/velmora has to read bare/share/velmora.
TEST_F(DataFolderTest, NoDataBesideTheProgramNamesWhereItLooked) {
    const DataFolder found = FindDataFolder("", nullptr, root() / "bare/bin/velmora", "../share/velmora");
    EXPECT_EQ(found.path, "");
    EXPECT_EQ(found.looked, (std::vector<std::string>{(root() / "bare/share/velmora").string(),
                                                      (root() / "bare/bin/data").string()}));
    EXPECT_EQ(FindDataFolder("", nullptr, fs::path(), "../share/velmora").path, "");
}

TEST(RunningProgram, IsTheBinaryRunningNow) {
    const fs::path self = RunningProgram();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    // equivalent compares the files rather than the path texts, so it follows the /proc link,
    // which Linux points at the running process's binary.
    EXPECT_TRUE(fs::equivalent(self, "/proc/self/exe"));
}

}  // namespace
}  // namespace velmora
