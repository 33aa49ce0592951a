/*
 * Checks that LinkOpener records the links it is given, refuses doubtful ones and starts xdg-open
 * only after launching is enabled. The launcher is passed in as a function, so the tests see the
 * argument vector and no real program starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/LinkOpener.h"

namespace velmora {
namespace {

constexpr const char* ProfileLink = "https://velmora.example/profile?from=menu";

// Records the argument vectors it is asked to start.
struct FakeLaunches {
    std::vector<std::vector<std::string>> started;
    // The function keeps a pointer to this object, so the object must outlive the opener; the
    // tests declare it first.
    LinkOpener::Launcher Launcher() {
        return [this](const std::vector<std::string>& argv, std::string&) {
            started.push_back(argv);
            return true;
        };
    }
};

TEST(LinkOpener, RecordsEveryLinkAndLaunchesXdgOpenOnlyWhenEnabled) {
    FakeLaunches launches;
    LinkOpener opener(launches.Launcher());
    // With launching off, Open still reports success and records the link.
    EXPECT_TRUE(opener.Open(ProfileLink));
    EXPECT_TRUE(launches.started.empty());

    opener.SetLaunchEnabled(true);
    EXPECT_TRUE(opener.Open(ProfileLink));
    // The link travels whole, as a single argument after the program name.
    const std::vector<std::vector<std::string>> expected = {{"xdg-open", ProfileLink}};
    EXPECT_EQ(launches.started, expected);
    EXPECT_EQ(opener.Calls().Count("LinkOpener.Open"), 2);
    EXPECT_TRUE(opener.Calls().Contains("LinkOpener.Open", ProfileLink));
}

TEST(LinkOpener, RefusesLinksThatCouldReadAsOptionsOrHoldControlCharacters) {
    const std::vector<std::string> refused = {"-e", "--help", "https://a.example/\nrm", "x\x1b[2J", ""};
    FakeLaunches launches;
    LinkOpener opener(launches.Launcher());
    opener.SetLaunchEnabled(true);
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(opener.Open(url));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not opening the link"));
        // A refused link is recorded as well, so the log shows what was asked for, not what was
        // started.
        EXPECT_TRUE(opener.Calls().Contains("LinkOpener.Open", url));
    }
    EXPECT_TRUE(launches.started.empty());
}

TEST(LinkOpener, AProgramThatCannotStartIsReportedNotThrown) {
    // The launcher tells of failure by returning false and filling in the text, which must turn up
    // in the warning.
    LinkOpener opener([](const std::vector<std::string>& argv, std::string& error) {
        error = "cannot start " + argv[0] + ": No such file or directory";
        return false;
    });
    opener.SetLaunchEnabled(true);
    LogCapture log;
    EXPECT_FALSE(opener.Open(ProfileLink));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot start xdg-open"));
}

}  // namespace
}  // namespace velmora
