#include <gtest/gtest.h>

#include <string>

#include "platform/services/CallLog.h"

namespace velmora {
namespace {

TEST(CallLog, AGameLeftRunningKeepsOnlyItsRecentCalls) {
    CallLog log;
    // Hours of scene loads: an ad loaded on every one.
    for (int n = 0; n < 10000; ++n) log.Record("AppOpenAdManager.LoadAd", std::to_string(n));
    EXPECT_LE(log.Calls().size(), 2048u);
    ASSERT_GE(log.Calls().size(), 1024u);
    // The newest are kept, in order.
    EXPECT_EQ(log.Calls().back().arguments, "9999");
    const std::size_t size = log.Calls().size();
    for (std::size_t i = 1; i < size; ++i)
        ASSERT_EQ(std::stoi(log.Calls()[i].arguments), std::stoi(log.Calls()[i - 1].arguments) + 1);
    EXPECT_TRUE(log.Contains("AppOpenAdManager.LoadAd", "9000"));
    EXPECT_FALSE(log.Contains("AppOpenAdManager.LoadAd", "0"));
}

}  // namespace
}  // namespace velmora
