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
}

TEST(CommandLine, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string>> rows = {
        {"--frobnicate"}, {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "nan"}, {"--seconds", "1e9"},
        {"--seed", "-3"}, {"--seed", "x"}, {"--level", "two"}, {"--scene", ""}, {"--save-dir"}, {"--inspect"},
        {"demo"}};
    for (const auto& args : rows) EXPECT_TRUE(ParseCommandLine(args).error) << args[0];
}

}  // namespace
}  // namespace velmora
