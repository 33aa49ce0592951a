#pragma once
// The game-services SDK's offline stand-in: configuration, activation as the active social
// platform, sign-in, achievement progress kept in a file in the save folder, and the
// achievements screen. It reads no clock: results arrive (callbacks run) inside Update, at the
// earliest in the update after the request, on the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AchievementsFile.h"
#include "platform/services/CallLog.h"
#include "platform/services/ServiceSettings.h"

namespace velmora {

enum class SignInInteractivity { NoPrompt, CanPromptOnce, CanPromptAlways };
enum class SignInStatus { Success, Failed, NotInitialized };

struct GameServicesConfiguration {
    std::string applicationId;
};

class GameServices {
public:
    struct Achievement {
        std::string id;
        double progress = 0.0;  // percent
        bool isUnlocked = false;
    };

    static constexpr const char* AchievementsFileName = "achievements.json";
    // Progress in percent that unlocks an achievement.
    static constexpr double UnlockProgress = 100.0;

    // The process-wide instance the game uses (it is never destroyed). Until ResetShared gives
    // it a save folder, it keeps achievements in memory only.
    static GameServices& Shared();
    // Gives the shared instance new settings and a save folder and forgets all its state.
    static void ResetShared(const ServiceSettings& settings, const std::filesystem::path& saveFolder);
    // The instance last activated, or null.
    static GameServices* ActiveSocialPlatform();

    // Reads the achievements file in `saveFolder` (an empty path: keep them in memory only).
    GameServices(ServiceSettings settings, std::filesystem::path saveFolder);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    GameServicesConfiguration BuildDefaultConfiguration();
    void InitializeInstance(const GameServicesConfiguration& configuration);
    // Also writes every call to the debug log.
    void EnableDebugLog(bool enabled);
    // Makes this the active social platform.
    void Activate();

    // Signs the local user in; the callback gets whether it worked. Needs InitializeInstance.
    void AuthenticateLocalUser(std::function<void(bool)> onComplete);
    // Signs in through the instance; every mode behaves alike offline.
    void Authenticate(SignInInteractivity mode, std::function<void(SignInStatus)> onComplete);
    bool IsSignedIn() const { return isSignedIn; }

    // Raises an achievement's progress (percent; 100 unlocks it; progress never goes down) and
    // saves it. The callback gets false when not signed in, for an unknown id or a progress
    // that is not a number from 0 up, and when the file cannot be written (the progress is then
    // kept in memory and saved with the next report).
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> onComplete);

    // Opens the achievements screen for the renderer to draw; needs a signed-in user.
    void ShowAchievementsUI();
    bool IsAchievementsUIShowing() const { return isShowingAchievements; }
    // The player closed the screen.
    void CloseAchievementsUI();
    // Every known achievement, then any other found in the file, by id.
    std::vector<Achievement> Achievements() const;
    bool IsUnlocked(std::string_view achievementId) const;

    // Counts the frame's unscaled duration (seconds) and delivers the results that are due.
    void Update(double unscaledSeconds);

    const ServiceSettings& Settings() const { return settings; }
    ServiceSettings& Settings() { return settings; }
    CallLog& Calls() { return calls; }
    const CallLog& Calls() const { return calls; }

private:
    struct Pending {
        double dueAt;           // seconds
        std::uint64_t askedIn;  // the update count when it was asked for
        std::function<void()> deliver;
    };

    GameServices& operator=(GameServices&&) = default;
    void Deliver(double delay, std::function<void()> deliver);
    SignInStatus SignInOutcome() const;
    bool IsKnown(std::string_view achievementId) const;

    ServiceSettings settings;
    CallLog calls;
    std::optional<AchievementsFile> file;
    AchievementsFile::Progress progress;
    bool hasUnsavedProgress = false;
    bool isInitialized = false;
    bool isSignedIn = false;
    bool isShowingAchievements = false;
    double now = 0.0;
    std::uint64_t updateCount = 0;
    std::vector<Pending> pending;
};

std::string_view SignInStatusName(SignInStatus status);

}  // namespace velmora
