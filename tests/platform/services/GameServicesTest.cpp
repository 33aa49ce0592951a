/*
 * Checks sign-in, achievement reports and the achievements file of GameServices. Requests made to
 * the service are answered by callbacks in a later Update, so the helpers below pair a request
 * with one frame of time. A report needs a signed-in player, and sign-in needs InitializeInstance
 * first. What was unlocked lives in achievements.json in the save folder; the tests build a second
 * service on the same folder to see what really reached the disk, and put damaged or unreadable
 * files there to see what is kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "platform/store/TempFolder.h"

namespace velmora {
namespace {

using test::TempFolder;

constexpr const char* Journey = "achievement_our_journey_begins";

// The main menu's sign-in: set up, activate, sign in the local user.
void SignIn(GameServices& services) {
    services.InitializeInstance(services.BuildDefaultConfiguration());
    services.Activate();
    // No callback is needed here, but the update after it is: sign-in completes there, and a
    // report made earlier would be refused.
    services.AuthenticateLocalUser(nullptr);
    services.Update(1.0 / 60.0);
}

// Returns the outcome of one report, or an empty optional when the update brought none. An empty
// result equals neither true nor false, so a missing callback fails the caller's check as well.
std::optional<bool> Report(GameServices& services, const std::string& id, double progress) {
    std::optional<bool> result;
    services.ReportProgress(id, progress, [&](bool success) { result = success; });
    EXPECT_FALSE(result.has_value()) << "results come in an update";
    services.Update(1.0 / 60.0);
    return result;
}

// One way a sign-in can go. The two failures look alike to the bool callback, and only the status
// tells a refusal from a service that was not initialised.
struct SignInCase {
    const char* name;
    bool initialize;
    bool signInSucceeds;
    bool expectedSuccess;
    SignInStatus expectedStatus;
};

TEST(GameServices, SignInReportsItsOutcomeInTheNextUpdate) {
    const std::vector<SignInCase> cases = {
        {"signs in", true, true, true, SignInStatus::Success},
        {"sign-in refused", true, false, false, SignInStatus::Failed},
        {"not initialised", false, true, false, SignInStatus::NotInitialized},
    };
    for (const SignInCase& row : cases) {
        SCOPED_TRACE(row.name);
        ServiceSettings settings;
        settings.signInSucceeds = row.signInSucceeds;
        GameServices services(settings, {});
        if (row.initialize) {
            GameServicesConfiguration configuration = services.BuildDefaultConfiguration();
            services.InitializeInstance(configuration);
            services.EnableDebugLog(true);
        }
        // Activation works without initialization: the last row also becomes the active platform,
        // and its failure shows up only when it signs in.
        services.Activate();
        ASSERT_EQ(GameServices::ActiveSocialPlatform(), &services);

        std::optional<bool> localUser;
        std::optional<SignInStatus> status;
        GameServices::ActiveSocialPlatform()->AuthenticateLocalUser([&](bool success) { localUser = success; });
        // Both ways of signing in are pending at once, and the same update must answer the two of
        // them.
        services.Authenticate(SignInInteractivity::CanPromptOnce, [&](SignInStatus result) { status = result; });
        EXPECT_FALSE(localUser.has_value());
        EXPECT_FALSE(status.has_value());
        services.Update(1.0 / 60.0);
        EXPECT_EQ(localUser, row.expectedSuccess);
        EXPECT_EQ(status, row.expectedStatus);
        EXPECT_EQ(services.IsSignedIn(), row.expectedSuccess);
        EXPECT_TRUE(services.Calls().Contains("GameServices.Authenticate", "CanPromptOnce"));
        EXPECT_EQ(services.Calls().Contains("GameServices.InitializeInstance", "velmora-game-services"),
                  row.initialize);
    }
    // The service of the last row went out of scope with the loop body; its end has to clear the
    // global pointer, which would otherwise point at a dead object.
    EXPECT_EQ(GameServices::ActiveSocialPlatform(), nullptr) << "a destroyed platform is not active";
}

TEST(GameServices, AnUnlockedAchievementPersistsInTheSaveFolder) {
    TempFolder folder;
    {
        // The inner block ends this service before the next one is built, so the unlock can pass
        // between them only through the folder.
        GameServices services(ServiceSettings{}, folder.Path());
        EXPECT_EQ(Report(services, Journey, 100.0), false) << "nobody is signed in";
        SignIn(services);
        EXPECT_EQ(Report(services, "achievement_unknown", 100.0), false);
        // Progress below 0 is refused although the player is signed in and the id is known;
        // neither refusal may leave a trace in the unlocked state.
        EXPECT_EQ(Report(services, Journey, -1.0), false);
        EXPECT_FALSE(services.IsUnlocked(Journey));
        EXPECT_EQ(Report(services, Journey, 100.0), true);
        EXPECT_TRUE(services.IsUnlocked(Journey));
        EXPECT_TRUE(services.Calls().Contains("GameServices.ReportProgress", "achievement_our_journey_begins, 100"));
    }
    GameServices later(ServiceSettings{}, folder.Path());
    // Read before anyone signs in: asking what is unlocked needs the file, not a player.
    EXPECT_TRUE(later.IsUnlocked(Journey));
    ASSERT_EQ(later.Achievements().size(), 1u);
    EXPECT_TRUE(later.Achievements()[0].isUnlocked);
    SignIn(later);
    // 50 is below the stored 100. The report still succeeds, but the higher value stays.
    EXPECT_EQ(Report(later, Journey, 50.0), true);
    EXPECT_TRUE(later.IsUnlocked(Journey)) << "progress never goes down";
}

// A file text and what must survive it. expectedUnlocked also decides what the later report does
// to the file, since reporting 100 for an unlocked achievement changes nothing.
struct DamagedFileCase {
    const char* name;
    std::string fileText;
    bool expectedUnlocked;
    std::string warning;
};

TEST(GameServices, ADamagedAchievementsFileIsReadAsFarAsItIsSound) {
    // Reading goes on past a bad entry and up to a cut. In the first row the first id is complete
    // and is kept, while "ot" has no closing quote and does not count, hence "the 1 achievement".
    // A value of the wrong shape is dropped even when the id appears in it, as in the rows with an
    // object or a bare list.
    const std::vector<DamagedFileCase> cases = {
        {"cut short after the entry", "{\"unlocked\": [\"achievement_our_journey_begins\", \"ot", true,
         "kept the 1 achievement read before the damage"},
        {"a number among the ids", "{\"unlocked\": [42, \"achievement_our_journey_begins\"]}", true,
         "an entry of \"unlocked\" is not an achievement id"},
        {"progress that is not a number", "{\"progress\": {\"achievement_our_journey_begins\": \"lots\"}}", false,
         "the progress of \"achievement_our_journey_begins\" is not a number from 0 to 100"},
        {"unlocked as an object", "{\"unlocked\": {\"achievement_our_journey_begins\": true}}", false,
         "\"unlocked\" does not have the shape of a list of achievement ids"},
        {"not an object", "[\"achievement_our_journey_begins\"]", false, "not a JSON object"},
        {"not JSON at all", "\x01\xff garbage", false, "is damaged at byte"},
        {"empty", "", false, "is damaged at byte"},
    };
    for (const DamagedFileCase& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.Write("achievements.json", row.fileText);
        // Capturing starts before the service exists, so that warnings from its construction are
        // caught too.
        LogCapture log;
        GameServices services(ServiceSettings{}, folder.Path());
        EXPECT_EQ(services.IsUnlocked(Journey), row.expectedUnlocked);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, row.warning));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, (folder.Path() / "achievements.json").string()));

        // A report that changes nothing leaves the file alone; a save keeps the damaged file
        // beside the new one.
        SignIn(services);
        EXPECT_EQ(Report(services, Journey, 100.0), true);
        if (row.expectedUnlocked) {
            EXPECT_EQ(folder.Read("achievements.json"), row.fileText);
            EXPECT_FALSE(folder.Exists("achievements.json.damaged"));
        } else {
            EXPECT_EQ(folder.Read("achievements.json.damaged"), row.fileText);
        }
        // Whether the damaged file was left in place or replaced by a new one, the next run must
        // find the achievement unlocked.
        GameServices later(ServiceSettings{}, folder.Path());
        EXPECT_TRUE(later.IsUnlocked(Journey));
    }
}

TEST(GameServices, AReportThatCannotBeSavedFailsAndIsSavedWithTheNextOne) {
    TempFolder folder;
    folder.Write("blocker", "a regular file where a folder should be");
    // A path below a regular file cannot be created, not even by root, whom file permissions would
    // not stop.
    GameServices services(ServiceSettings{}, folder.Path() / "blocker" / "saves");
    SignIn(services);
    LogCapture log;
    EXPECT_EQ(Report(services, Journey, 100.0), false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "achievements.json"));

    std::filesystem::remove(folder.Path() / "blocker");
    // The same value is reported again. It has to reach the disk even if the first report already
    // raised the progress in memory, so a failed save must not count as done.
    EXPECT_EQ(Report(services, Journey, 100.0), true);
    GameServices later(ServiceSettings{}, folder.Path() / "blocker" / "saves");
    EXPECT_TRUE(later.IsUnlocked(Journey));
}

TEST(GameServices, AnAchievementsFileThatCannotBeReadIsNeverReplacedOrMoved) {
    TempFolder folder;
    // It exists but cannot be read as a file: what it holds may be whole.
    std::filesystem::create_directory(folder.Path() / "achievements.json");
    LogCapture log;
    GameServices services(ServiceSettings{}, folder.Path());
    SignIn(services);
    EXPECT_EQ(Report(services, Journey, 100.0), false);
    EXPECT_EQ(Report(services, "achievement_other", 40.0), false);
    // The capture began before the service was built, so the count spans loading and both reports.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the refusal is said once a run";
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder.Path() / "achievements.json").string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "achievements.json"));
    // Being unreadable is not treated as damage: the file is not set aside, and without that no
    // new one may take its place, so the reports fail.
    EXPECT_FALSE(folder.Exists("achievements.json.damaged"));
}

TEST(GameServices, EachDamagedAchievementsFileIsKept) {
    TempFolder folder;
    // Both texts lack the closing brace, and the number tells them apart afterwards. The second
    // pass puts damage over the sound file the first one saved, and finds the plain .damaged name
    // taken, so its copy gets the suffix .1.
    for (const std::string text : {"{\"unlocked\": 1", "{\"unlocked\": 2"}) {
        folder.Write("achievements.json", text);
        GameServices services(ServiceSettings{}, folder.Path());
        SignIn(services);
        EXPECT_EQ(Report(services, Journey, 100.0), true);
    }
    EXPECT_EQ(folder.Read("achievements.json.damaged"), "{\"unlocked\": 1");
    EXPECT_EQ(folder.Read("achievements.json.damaged.1"), "{\"unlocked\": 2");
}

TEST(GameServices, TheAchievementsScreenOpensForASignedInPlayerAndCloses) {
    GameServices services(ServiceSettings{}, {});
    services.ShowAchievementsUI();
    EXPECT_FALSE(services.IsAchievementsUIShowing());
    SignIn(services);
    // The screen opens within the call; unlike sign-in and reports it needs no update.
    services.ShowAchievementsUI();
    EXPECT_TRUE(services.IsAchievementsUIShowing());
    services.CloseAchievementsUI();
    EXPECT_FALSE(services.IsAchievementsUIShowing());
}

}  // namespace
}  // namespace velmora
