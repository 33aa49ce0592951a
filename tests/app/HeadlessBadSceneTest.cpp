#include <gtest/gtest.h>

#include "app/HeadlessRun.h"
#include "platform/store/TempFolder.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A scene file with a byte that is not UTF-8 in an object's name: the run ends with status 1
// and a report that names the file and can still be written out.
TEST(HeadlessBadScene, ASceneFileThatIsNotUtf8FailsTheRunWithAClearError) {
    test::TempFolder folder;
    folder.Write("broken.json", std::string(R"({"objects": [{"name": "Gu)") + "\xE9" + R"(rite"}]})");
    test::TestWorld world;
    const HeadlessRunResult run = RunHeadless(world.engine(), (folder.Path() / "broken.json").string(), 1.0, {});
    EXPECT_EQ(run.exitStatus, 1);
    std::string text;
    ASSERT_NO_THROW(text = run.report.dump(2)) << "the report is UTF-8";
    const std::string error = run.report.value("error", "");
    EXPECT_NE(error.find("broken.json"), std::string::npos) << text;
    EXPECT_NE(error.find("invalid UTF-8 at line 1, column 26"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora
