/*
 * Pins down what ParseCommandLine accepts and refuses, by calling it on argument lists and reading
 * the returned ParseResult. A good line leaves error empty and its values in options; a bad one
 * sets error. The first test covers options one by one along with their defaults, the second the
 * campaign's level range, and the third a table of lines that must be refused. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace velmora {
namespace {

// Options that may not stand on one line are spread over several calls: --screenshot, for
// instance, is refused next to --headless, so it gets a line of its own. Each parse is first
// asserted to be free of errors, because a failed parse would make the field checks after it
// meaningless.
TEST(CommandLine, ReadsEveryOption) {
    const ParseResult r = ParseCommandLine({"--headless", "--level", "3", "--seconds", "12.5", "--seed", "7",
                                            "--save-dir", "/tmp/s", "--inspect", "Hero", "--inspect", "Hero/Sword"});
    // The message dereferences error, which is sound because gtest evaluates the streamed part
    // only when the assertion fails, that is, when error holds something.
    ASSERT_FALSE(r.error) << *r.error;
    EXPECT_TRUE(r.options.headless);
    // --level and --scene fill the same field: level 3 arrives as the scene "3", kept as text.
    EXPECT_EQ(r.options.scene, "3");
    EXPECT_DOUBLE_EQ(r.options.seconds, 12.5);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.saveDir, "/tmp/s");
    // --inspect may be repeated; each use adds a path, and the order of the line is kept.
    EXPECT_EQ(r.options.inspect, (std::vector<std::string>{"Hero", "Hero/Sword"}));

    const ParseResult w = ParseCommandLine(
        {"--scene", "sandbox", "--quality", "2", "--screenshot", "/tmp/a.png", "--at", "3.5", "--fullscreen"});
    ASSERT_FALSE(w.error) << *w.error;
    EXPECT_FALSE(w.options.headless);
    EXPECT_EQ(w.options.quality, 2);
    EXPECT_EQ(w.options.screenshot, "/tmp/a.png");
    EXPECT_DOUBLE_EQ(w.options.screenshotAt, 3.5);
    EXPECT_TRUE(w.options.fullscreen);
    // Three keys at 1/6 s each and 1/6 s after the last need 4/6, about 0.67 s, so a screenshot at
    // 2 s leaves room for them. Two keys need 0.5 s, which is why the table of bad lines can
    // refuse them at 0.3.
    const ParseResult keys = ParseCommandLine({"--screenshot", "a.png", "--at", "2", "--keys", "Down,Return,Escape"});
    ASSERT_FALSE(keys.error) << *keys.error;
    EXPECT_EQ(keys.options.keys, (std::vector<std::string>{"Down", "Return", "Escape"}));
    EXPECT_EQ(ParseCommandLine({"--benchmark-frames", "300"}).options.benchmarkFrames, 300);
    const ParseResult icon = ParseCommandLine({"--render-icon", "256", "/tmp/icon.png"});
    ASSERT_FALSE(icon.error) << *icon.error;
    EXPECT_EQ(icon.options.iconSize, 256);
    EXPECT_EQ(icon.options.iconFile, "/tmp/icon.png");
    // An empty line is valid; a size of 0 then means that no icon was asked for.
    EXPECT_EQ(ParseCommandLine({}).options.iconSize, 0);
    // Quality stays unset, not 0, when the option is missing, so a caller can tell "not given"
    // from a chosen number.
    EXPECT_FALSE(ParseCommandLine({}).options.quality);
    EXPECT_EQ(ParseCommandLine({"--input-hint", "keyboard"}).options.inputHint, ControlHints::Look::Keys);
    EXPECT_EQ(ParseCommandLine({"--input-hint", "pad"}).options.inputHint, ControlHints::Look::Pad);
    EXPECT_EQ(ParseCommandLine({}).options.inputHint, ControlHints::Look::Full) << "full size until a device is used";

    const ParseResult rec =
        ParseCommandLine({"--headless", "--autoplay", "--scene", "arena", "--record", "/tmp/r.txt"});
    ASSERT_FALSE(rec.error) << *rec.error;
    EXPECT_EQ(rec.options.record, "/tmp/r.txt");
    const ParseResult rep = ParseCommandLine({"--headless", "--replay", "/tmp/r.txt", "--seconds", "5"});
    ASSERT_FALSE(rep.error) << *rep.error;
    EXPECT_EQ(rep.options.replay, "/tmp/r.txt");
    // Tells a length given on the line from the default one, which the value of seconds alone
    // could not show.
    EXPECT_TRUE(rep.options.secondsGiven);

    const ParseResult soak = ParseCommandLine({"--headless", "--soak", "2.5", "--seed", "9", "--save-dir", "/tmp/s"});
    ASSERT_FALSE(soak.error) << *soak.error;
    EXPECT_TRUE(soak.options.soak);
    EXPECT_DOUBLE_EQ(soak.options.soakMinutes, 2.5);
    EXPECT_EQ(soak.options.seed, 9u);
    // Neither limit is on this line, so these two are the defaults: 100 ms a frame and 1 MiB. The
    // next parse overrides both.
    EXPECT_DOUBLE_EQ(soak.options.frameLimitMs, 100.0);
    EXPECT_DOUBLE_EQ(soak.options.memoryLimitMiB, 1.0);
    const ParseResult limits =
        ParseCommandLine({"--headless", "--soak", "1", "--frame-limit", "250", "--memory-limit", "64"});
    ASSERT_FALSE(limits.error) << *limits.error;
    EXPECT_DOUBLE_EQ(limits.options.frameLimitMs, 250.0);
    EXPECT_DOUBLE_EQ(limits.options.memoryLimitMiB, 64.0);
}

TEST(CommandLine, ReadsTheCampaignAndItsLevels) {
    struct Row {
        std::vector<std::string> args;
        // Both ends are included: "1-3" gives 1 and 3, a lone "7" gives 7 and 7, and no --levels
        // at all gives 1 to 14.
        int from, to;
        bool secondsGiven;
    };
    // The third row puts --campaign and --levels ahead of --headless and --autoplay: which options
    // need each other must be judged on the whole line, not while reading it from left to right.
    const Row rows[] = {
        {.args = {"--headless", "--autoplay", "--campaign"}, .from = 1, .to = 14, .secondsGiven = false},
        {.args = {"--headless", "--autoplay", "--campaign", "--levels", "1-3"},
         .from = 1,
         .to = 3,
         .secondsGiven = false},
        {.args = {"--campaign", "--levels", "4-4", "--headless", "--autoplay", "--seconds", "300"},
         .from = 4,
         .to = 4,
         .secondsGiven = true},
        {.args = {"--headless", "--autoplay", "--campaign", "--levels", "7"},
         .from = 7,
         .to = 7,
         .secondsGiven = false},
        {.args = {"--headless", "--autoplay", "--campaign", "--levels", "2-14", "--save-dir", "/tmp/c"},
         .from = 2,
         .to = 14,
         .secondsGiven = false},
    };
    for (const Row& row : rows) {
        const ParseResult r = ParseCommandLine(row.args);
        // An assertion here ends the whole test, so the rows after a refused one are not tried.
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_TRUE(r.options.campaign);
        EXPECT_EQ(r.options.campaignFrom, row.from);
        EXPECT_EQ(r.options.campaignTo, row.to);
        EXPECT_EQ(r.options.secondsGiven, row.secondsGiven);
    }
    EXPECT_FALSE(ParseCommandLine({"--headless", "--autoplay", "--level", "2"}).options.campaign);
}

// Only the presence of an error is checked, not its text. A new row should therefore be valid but
// for the one fault it is there for, or it may pass for another reason: "--soak 1 --frame-limit 0"
// keeps --headless and a good soak length so that only the 0 is wrong.
TEST(CommandLine, BadArgumentsAreUsageErrors) {
    // "nan" has rows of its own because it reads as a number yet compares false with everything,
    // so a plain "less than zero" check would let it through.
    const std::vector<std::vector<std::string>> rows = {
        {"--frobnicate"},
        {"--seconds"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "1e9"},
        {"--seed", "-3"},
        {"--seed", "x"},
        {"--level", "two"},
        {"--scene", ""},
        {"--save-dir"},
        {"--inspect"},
        {"demo"},
        {"--quality", "3"},
        {"--quality", "-1"},
        {"--input-hint"},
        {"--input-hint", "mouse"},
        {"--screenshot"},
        {"--at", "2"},
        {"--screenshot", "a.png", "--at", "x"},
        {"--benchmark-frames", "0"},
        {"--headless", "--screenshot", "a.png"},
        {"--headless", "--benchmark-frames", "10"},
        {"--screenshot", "a.png", "--benchmark-frames", "10"},
        // Keys are pressed before a screenshot, 1/6 s each and 1/6 s after the last.
        {"--keys", "Down"},
        {"--screenshot", "a.png", "--at", "2", "--keys", "Down,Sideways"},
        {"--screenshot", "a.png", "--at", "2", "--keys", "Down,,Up"},
        {"--screenshot", "a.png", "--at", "0.3", "--keys", "Down,Up"},
        {"--screenshot", "a.png", "--at", "2", "--keys"},
        // The campaign is played headless by the driver, from the main menu, over levels 1 to 14.
        {"--campaign"},
        {"--headless", "--campaign"},
        {"--autoplay", "--campaign"},
        {"--levels", "1-3"},
        {"--headless", "--autoplay", "--levels", "1-3"},
        {"--headless", "--autoplay", "--campaign", "--levels"},
        {"--headless", "--autoplay", "--campaign", "--levels", "0-3"},
        {"--headless", "--autoplay", "--campaign", "--levels", "3-1"},
        {"--headless", "--autoplay", "--campaign", "--levels", "1-15"},
        {"--headless", "--autoplay", "--campaign", "--levels", "one-three"},
        {"--headless", "--autoplay", "--campaign", "--levels", "1-"},
        {"--headless", "--autoplay", "--campaign", "--levels", "-3"},
        {"--headless", "--autoplay", "--campaign", "--level", "2"},
        {"--headless", "--autoplay", "--campaign", "--scene", "sandbox"},
        {"--headless", "--autoplay", "--campaign", "--inspect", "Hero"},
        // Recording and replaying are headless runs of one scene; a replay's file gives its
        // scene, seed and input.
        {"--record", "run.txt"},
        {"--replay", "run.txt"},
        {"--headless", "--record"},
        {"--headless", "--replay", ""},
        {"--headless", "--record", "a.txt", "--replay", "b.txt"},
        {"--headless", "--autoplay", "--campaign", "--record", "run.txt"},
        {"--headless", "--autoplay", "--campaign", "--replay", "run.txt"},
        {"--headless", "--replay", "run.txt", "--autoplay"},
        {"--headless", "--replay", "run.txt", "--scene", "arena"},
        {"--headless", "--replay", "run.txt", "--level", "2"},
        {"--headless", "--replay", "run.txt", "--seed", "4"},
        // The soak chooses its scenes and input itself, for a positive number of minutes.
        {"--soak", "1"},
        {"--headless", "--soak"},
        {"--headless", "--soak", "0"},
        {"--headless", "--soak", "-1"},
        {"--headless", "--soak", "nan"},
        {"--headless", "--soak", "1", "--autoplay"},
        {"--headless", "--soak", "1", "--scene", "arena"},
        {"--headless", "--soak", "1", "--seconds", "5"},
        {"--headless", "--soak", "1", "--record", "run.txt"},
        {"--headless", "--frame-limit", "50"},
        {"--headless", "--soak", "1", "--frame-limit", "0"},
        {"--headless", "--memory-limit", "2"},
        {"--headless", "--soak", "1", "--memory-limit", "-1"},
        // The icon: a size the icon theme can use, a file, and nothing else on the line.
        {"--render-icon"},
        {"--render-icon", "48"},
        {"--render-icon", "48", ""},
        {"--render-icon", "15", "icon.png"},
        {"--render-icon", "1025", "icon.png"},
        {"--render-icon", "big", "icon.png"},
        {"--render-icon", "48", "icon.png", "--headless"},
        {"--scene", "menu", "--render-icon", "48", "icon.png"}};
    for (const auto& args : rows) {
        // The arguments are joined to name the failing row; an empty argument shows only as a
        // doubled space. EXPECT rather than ASSERT lets the remaining rows run after a failure.
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_TRUE(ParseCommandLine(args).error) << line;
    }
}

}  // namespace
}  // namespace velmora
