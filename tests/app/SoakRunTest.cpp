#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "app/SoakRun.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

struct QuarterCase {
    const char* name;
    std::vector<std::pair<double, std::uint64_t>> samples;  // (fraction of the run, bytes)
    double growth;
};
void PrintTo(const QuarterCase& row, std::ostream* os) { *os << row.name; }

class SoakMemory : public testing::TestWithParam<QuarterCase> {};

TEST_P(SoakMemory, TheLastQuartersPeakIsComparedWithTheSeconds) {
    MemoryQuarters memory;
    for (const auto& [fraction, bytes] : GetParam().samples) memory.Sample(fraction, bytes);
    EXPECT_DOUBLE_EQ(memory.Growth(), GetParam().growth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoakMemory,
    testing::Values(
        // The first quarter's start-up (scenes loaded for the first time) does not count.
        QuarterCase{
            "StartUpIsNotGrowth", {{0.0, 10 * kMiB}, {0.1, 40 * kMiB}, {0.3, 41 * kMiB}, {0.9, 41 * kMiB}}, 0.0},
        QuarterCase{"PeaksNotLastSamples",
                    {{0.3, 50 * kMiB}, {0.4, 41 * kMiB}, {0.8, 52 * kMiB}, {1.0, 40 * kMiB}},
                    2.0 * kMiB},
        QuarterCase{"ThirdQuarterAlone", {{0.3, 40 * kMiB}, {0.6, 90 * kMiB}, {0.8, 40 * kMiB}}, 0.0},
        QuarterCase{"Fell", {{0.3, 42 * kMiB}, {0.9, 40 * kMiB}}, -2.0 * kMiB},
        QuarterCase{"EndOfRunIsTheLastQuarter", {{0.4, 40 * kMiB}, {1.0, 43 * kMiB}}, 3.0 * kMiB},
        QuarterCase{"NoSecondQuarterSample", {{0.1, 40 * kMiB}, {0.9, 60 * kMiB}}, 0.0}),
    [](const testing::TestParamInfo<QuarterCase>& info) { return std::string(info.param.name); });

TEST(SoakMemory, ResidentBytesAreRead) {
    // This test process alone holds more than a mebibyte.
    EXPECT_GT(ResidentBytes(), kMiB);
}

// A soak of a few wall seconds in its own save folder.
HeadlessRunResult Soak(SoakOptions options) {
    Log::SetLevel(LogLevel::Error);
    RegisterGameTypes();
    ResetGameGlobals();
    test::TempFolder folder;
    EngineSettings settings;
    settings.dataDir = test::DataDir();
    settings.saveDir = folder.Path().string();
    HeadlessRunResult result;
    {
        Engine engine(settings);
        result = RunSoak(engine, options);
    }
    ResetGameGlobals();
    return result;
}

TEST(SoakRun, RandomInputPlaysTheScenesWithoutAFault) {
    // Three seconds are too short for the soak's own limits: a scene first loaded in the last
    // quarter adds its share of memory, and a busy machine stalls a frame. Only faults count here.
    const HeadlessRunResult result = Soak({.minutes = 0.05,
                                           .seed = 5,
                                           .scenes = {"menu", "demo", "level1"},
                                           .frameLimitMs = 60000.0,
                                           .memoryGrowthLimitBytes = 1e12});
    const nlohmann::json& soak = result.report["soak"];
    EXPECT_EQ(result.exitStatus, 0) << result.report.dump(2);
    EXPECT_TRUE(soak["passed"].get<bool>());
    EXPECT_GT(soak["frames"].get<long>(), 0);
    EXPECT_EQ(soak["errors"], 0);
    for (const char* kind : {"stick", "tap", "key", "pointer"})
        EXPECT_GT(soak["input"].value(kind, 0L), 0) << kind << " never played: " << soak.dump(2);
    EXPECT_GE(soak["memory"]["quarterPeakBytes"][3].get<std::uint64_t>(), kMiB);
}

TEST(SoakRun, AnErrorLineOrASlowFrameFailsTheSoak) {
    {
        // The scene that does not exist is the only one: its load's error line is the failure.
        const HeadlessRunResult result = Soak({.minutes = 0.01, .seed = 1, .scenes = {"no-such-scene"}});
        EXPECT_EQ(result.exitStatus, 1);
        const nlohmann::json& soak = result.report["soak"];
        EXPECT_FALSE(soak["passed"].get<bool>());
        EXPECT_GE(soak["errors"].get<int>(), 1);
        ASSERT_FALSE(soak["firstErrors"].empty()) << soak.dump(2);
        EXPECT_NE(soak["firstErrors"][0].get<std::string>().find("no-such-scene"), std::string::npos);
    }
    {
        // No real frame is this fast.
        const HeadlessRunResult result =
            Soak({.minutes = 0.01, .seed = 1, .scenes = {"demo"}, .frameLimitMs = 0.0, .memoryGrowthLimitBytes = 1e12});
        EXPECT_EQ(result.exitStatus, 1);
        const nlohmann::json& failures = result.report["soak"]["failures"];
        ASSERT_EQ(failures.size(), 1u) << failures.dump();
        EXPECT_NE(failures[0].get<std::string>().find("frames over"), std::string::npos);
    }
}

}  // namespace
}  // namespace velmora
