#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace velmora {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r = ParseCommandLine({"--headless", "--level", "3", "--seconds", "12.5", "--seed", "7",
                                            "--save-dir", "/tmp/s", "--inspect", "Hero", "--inspect", "Hero/Sword"});
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "3");
    EXPECT_DOUBLE_EQ(r.options.seconds, 12.5);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.saveDir, "/tmp/s");
    EXPECT_EQ(r.options.inspect, (std::vector<std::string>{"Hero", "Hero/Sword"}));

    const ParseResult w = ParseCommandLine({"--scene", "sandbox", "--quality", "2", "--screenshot", "/tmp/a.png",
                                            "--at", "3.5", "--fullscreen"});
    ASSERT_FALSE(w.error) << *w.error;
    EXPECT_FALSE(w.options.headless);
    EXPECT_EQ(w.options.quality, 2);
    EXPECT_EQ(w.options.screenshot, "/tmp/a.png");
    EXPECT_DOUBLE_EQ(w.options.screenshotAt, 3.5);
    EXPECT_TRUE(w.options.fullscreen);
    EXPECT_EQ(ParseCommandLine({"--benchmark-frames", "300"}).options.benchmarkFrames, 300);
    EXPECT_FALSE(ParseCommandLine({}).options.quality);
}

TEST(CommandLine, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> rows = {
        {"--frobnicate"}, {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "nan"}, {"--seconds", "1e9"},
        {"--seed", "-3"}, {"--seed", "x"}, {"--level", "two"}, {"--scene", ""}, {"--save-dir"}, {"--inspect"},
        {"demo"}, {"--quality", "3"}, {"--quality", "-1"}, {"--screenshot"}, {"--at", "2"},
        {"--screenshot", "a.png", "--at", "x"}, {"--benchmark-frames", "0"}, {"--headless", "--screenshot", "a.png"},
        {"--headless", "--benchmark-frames", "10"}, {"--screenshot", "a.png", "--benchmark-frames", "10"}};
    for (const auto& args : rows) EXPECT_TRUE(ParseCommandLine(args).error) << args[0];
}

}  // namespace
}  // namespace velmora
