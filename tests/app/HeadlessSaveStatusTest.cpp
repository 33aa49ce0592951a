#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempFolder.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A short headless run of the demo scene in which a setting changed, so that the quit flush has
// something to write into `saveDir`.
HeadlessRunResult RunWithAChangedSetting(const std::filesystem::path& saveDir) {
    Log::SetLevel(LogLevel::Error);
    RegisterGameTypes();
    ResetGameGlobals();
    EngineSettings settings;
    settings.dataDir = test::DataDir();
    settings.saveDir = saveDir.string();
    Engine engine(settings);
    engine.Store().SetInt("qualitylevel", 2);
    HeadlessRunResult result = RunHeadless(engine, "demo", 0.5, {});
    ResetGameGlobals();
    return result;
}

TEST(HeadlessSaveStatus, AFailedQuitFlushIsReportedAndFailsTheRun) {
    test::TempFolder folder;
    // A save folder that cannot be made: a file stands where its parent should be.
    folder.Write("blocker", "a file, not a folder");
    const HeadlessRunResult result = RunWithAChangedSetting(folder.Path() / "blocker" / "saves");
    EXPECT_NE(result.exitStatus, 0);
    ASSERT_TRUE(result.report.contains("saveError")) << result.report.dump(2);
    EXPECT_NE(result.report["saveError"].get<std::string>().find("blocker"), std::string::npos);
}

TEST(HeadlessSaveStatus, AnUnreadableSaveIsReportedAndLeftAlone) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "save.txt");
    const HeadlessRunResult result = RunWithAChangedSetting(folder.Path());
    EXPECT_NE(result.exitStatus, 0);
    ASSERT_TRUE(result.report.contains("saveError")) << result.report.dump(2);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "save.txt"));
    EXPECT_FALSE(folder.Exists("save.txt.damaged"));
}

TEST(HeadlessSaveStatus, ASavedRunReportsNoSaveError) {
    test::TempFolder folder;
    const HeadlessRunResult result = RunWithAChangedSetting(folder.Path());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_FALSE(result.report.contains("saveError")) << result.report.dump(2);
    EXPECT_EQ(folder.Read("save.txt"), "qualitylevel : 2 : int");
}

}  // namespace
}  // namespace velmora
