/*
 * Simulates a game platform's sign-in and achievements. Requests are recorded and their outcome is
 * settled at once, but the answer goes into a queue through Deliver, and Update runs the callback
 * in a later frame. Progress is accepted once a sign-in has been delivered, which itself needs
 * InitializeInstance first. Accepted progress lives in a map that is loaded from the achievements
 * file on construction and saved back as it rises.
 */
#include "platform/services/GameServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/log/Log.h"

namespace velmora {
namespace {

// One pointer for the whole process, null until Activate is called. The object it points to is not
// owned.
GameServices*& ActivePlatform() {
    static GameServices* active = nullptr;
    return active;
}

std::string_view InteractivityName(SignInInteractivity mode) {
    switch (mode) {
        case SignInInteractivity::NoPrompt: return "NoPrompt";
        case SignInInteractivity::CanPromptOnce: return "CanPromptOnce";
        case SignInInteractivity::CanPromptAlways: return "CanPromptAlways";
    }
    return "?";
}

}  // namespace

std::string_view SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Failed: return "Failed";
        case SignInStatus::NotInitialized: return "NotInitialized";
    }
    return "?";
}

GameServices& GameServices::Shared() {
    static GameServices* instance = new GameServices(ServiceSettings{}, {});
    return *instance;
}

void GameServices::ResetShared(const ServiceSettings& settings, const std::filesystem::path& saveFolder) {
    GameServices& shared = Shared();
    // Assigning to the shared object keeps its address, so without this the reset instance would
    // still count as activated.
    if (ActivePlatform() == &shared) ActivePlatform() = nullptr;
    shared = GameServices(settings, saveFolder);
}

GameServices* GameServices::ActiveSocialPlatform() { return ActivePlatform(); }

// With an empty folder there is no file: progress starts empty and is kept in memory alone.
GameServices::GameServices(ServiceSettings settings, std::filesystem::path saveFolder) : settings(std::move(settings)) {
    if (!saveFolder.empty()) {
        file.emplace(saveFolder / AchievementsFileName);
        progress = file->Load();
    }
}

GameServices::~GameServices() {
    // Keeps the global pointer from outliving the object it points to.
    if (ActivePlatform() == this) ActivePlatform() = nullptr;
}

GameServicesConfiguration GameServices::BuildDefaultConfiguration() {
    calls.Record("GameServices.BuildDefaultConfiguration");
    return {settings.gameServicesApplicationId};
}

void GameServices::InitializeInstance(const GameServicesConfiguration& configuration) {
    calls.Record("GameServices.InitializeInstance", configuration.applicationId);
    isInitialized = true;
}

void GameServices::EnableDebugLog(bool enabled) {
    calls.SetEcho(enabled);
    calls.Record("GameServices.EnableDebugLog", enabled ? "true" : "false");
}

void GameServices::Activate() {
    calls.Record("GameServices.Activate");
    ActivePlatform() = this;
}

// Read when sign-in is asked for and not when it is answered, so initializing in between does not
// rescue a request already made.
SignInStatus GameServices::SignInOutcome() const {
    if (!isInitialized) return SignInStatus::NotInitialized;
    return settings.signInSucceeds ? SignInStatus::Success : SignInStatus::Failed;
}

void GameServices::AuthenticateLocalUser(std::function<void(bool)> onComplete) {
    calls.Record("GameServices.AuthenticateLocalUser");
    const bool success = SignInOutcome() == SignInStatus::Success;
    Deliver(settings.signInDelay, [this, success, onComplete = std::move(onComplete)] {
        // Signed in from the moment the answer is delivered, just before the callback, which may
        // therefore report progress itself. A later failure does not sign the player out.
        isSignedIn = isSignedIn || success;
        calls.Record("GameServices.AuthenticateLocalUserComplete", success ? "true" : "false");
        if (onComplete) onComplete(success);
    });
}

// The mode is recorded in the log but has no influence on the outcome.
void GameServices::Authenticate(SignInInteractivity mode, std::function<void(SignInStatus)> onComplete) {
    calls.Record("GameServices.Authenticate", std::string(InteractivityName(mode)));
    const SignInStatus status = SignInOutcome();
    Deliver(settings.signInDelay, [this, status, onComplete = std::move(onComplete)] {
        isSignedIn = isSignedIn || status == SignInStatus::Success;
        calls.Record("GameServices.AuthenticateComplete", std::string(SignInStatusName(status)));
        if (onComplete) onComplete(status);
    });
}

bool GameServices::IsKnown(std::string_view achievementId) const {
    return achievementId == settings.achievementOurJourneyBegins;
}

// Raises the stored percentage, never lowers it, and saves when something is unsaved. The callback
// gets false for a refused report and also when the save failed.
void GameServices::ReportProgress(const std::string& achievementId, double percent,
                                  std::function<void(bool)> onComplete) {
    calls.Record("GameServices.ReportProgress", fmt::format("{}, {}", achievementId, percent));
    bool accepted = isSignedIn && IsKnown(achievementId) && std::isfinite(percent) && percent >= 0.0;
    if (accepted) {
        double& stored = progress[achievementId];
        // After a report of 60, one of 40 leaves 60 in place; anything above UnlockProgress is
        // stored as UnlockProgress.
        const double raised = std::max(stored, std::min(percent, UnlockProgress));
        if (raised != stored) {
            stored = raised;
            hasUnsavedProgress = true;
        }
        if (hasUnsavedProgress && file) {
            // A failed save leaves the flag set while the raised value stays in memory. The next
            // valid report then tries the save again, even if it repeats the same percentage.
            hasUnsavedProgress = !file->Save(progress);
            accepted = !hasUnsavedProgress;
        }
    }
    Deliver(0.0, [this, accepted, onComplete = std::move(onComplete)] {
        calls.Record("GameServices.ReportProgressComplete", accepted ? "true" : "false");
        if (onComplete) onComplete(accepted);
    });
}

void GameServices::ShowAchievementsUI() {
    calls.Record("GameServices.ShowAchievementsUI");
    if (!isSignedIn) {
        Log::Debug("achievements screen not shown: no player is signed in");
        return;
    }
    isShowingAchievements = true;
}

void GameServices::CloseAchievementsUI() {
    calls.Record("GameServices.CloseAchievementsUI");
    isShowingAchievements = false;
}

// Lists the known achievement first, at 0 if it has no progress yet, followed by any other ids in
// the map, such as those loaded from the file. IsKnown keeps the first from appearing twice.
std::vector<GameServices::Achievement> GameServices::Achievements() const {
    std::vector<Achievement> list;
    auto add = [&](const std::string& id) {
        auto found = progress.find(id);
        const double percent = found == progress.end() ? 0.0 : found->second;
        list.push_back({id, percent, percent >= UnlockProgress});
    };
    add(settings.achievementOurJourneyBegins);
    for (const auto& [id, percent] : progress) {
        if (!IsKnown(id)) add(id);
    }
    return list;
}

bool GameServices::IsUnlocked(std::string_view achievementId) const {
    auto found = progress.find(achievementId);
    return found != progress.end() && found->second >= UnlockProgress;
}

// Stamps the result with the current update count, so even a delay of 0 waits for the next Update
// and a callback does not run inside the call that asked for it. A negative delay counts as 0.
void GameServices::Deliver(double delay, std::function<void()> deliver) {
    pending.push_back({now + std::max(0.0, delay), updateCount, std::move(deliver)});
}

void GameServices::Update(double unscaledSeconds) {
    ++updateCount;
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0) now += unscaledSeconds;
    // Only results asked for before this update are due; they are all taken out before any
    // callback runs, since a callback may ask for more.
    std::vector<Pending> due;
    // Results that are not yet due move to the front in their existing order; the due ones end up
    // behind stays and are taken from there.
    auto stays = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) {
        return !(p.askedIn < updateCount && p.dueAt <= now + ServiceTimeTolerance);
    });
    std::move(stays, pending.end(), std::back_inserter(due));
    pending.erase(stays, pending.end());
    // Sorted by due time: if one long frame covers results due at 1.0 and 0.5, the one at 0.5 runs
    // first. Equal times keep the order in which they were asked for.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.dueAt < b.dueAt; });
    for (Pending& result : due) result.deliver();
}

}  // namespace velmora
