/*
 * Keeps hold of at most one app-open ad by its id and replaces it when it has been closed, has
 * failed or has grown too old. Showing leads to the ad's closing handler, which drops it and
 * starts the next load, so the cycle continues without the caller.
 */
#include "platform/services/AppOpenAdManager.h"

namespace velmora {

AppOpenAdManager& AppOpenAdManager::Shared() {
    static AppOpenAdManager* manager = new AppOpenAdManager(Advertising::Shared());
    return *manager;
}

AppOpenAdManager::AppOpenAdManager(Advertising& advertising) : advertising(advertising) {}

// Destroying the ad also discards its closing handler, which captures this manager.
AppOpenAdManager::~AppOpenAdManager() { Drop(); }

AdState AppOpenAdManager::State() const { return ad ? advertising.StateOf(*ad) : AdState::Empty; }

void AppOpenAdManager::Drop() {
    if (ad) advertising.DestroyAd(*ad);
    ad.reset();
}

void AppOpenAdManager::LoadAd() {
    const std::string& unit = advertising.Settings().appOpenAdUnitId;
    advertising.Calls().Record("AppOpenAdManager.LoadAd", unit + ", landscape");
    const AdState state = State();
    // An ad that failed, or was loaded too long ago, passes this check and is replaced below.
    if (state == AdState::Loading || state == AdState::Showing || IsAdAvailable()) return;
    Drop();
    ad = advertising.CreateAd(AdFormat::AppOpen, unit, [this] {
        Drop();
        LoadAd();
    });
    advertising.LoadAd(*ad);
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    std::optional<double> loadedAt = advertising.LoadedAt(*ad);
    // An ad loaded at second 100 expires at about second 14500, a tolerance earlier.
    return loadedAt && advertising.Now() - *loadedAt + ServiceTimeTolerance < AdLifetime;
}

bool AppOpenAdManager::IsShowingAd() const { return State() == AdState::Showing; }

void AppOpenAdManager::ShowAdIfAvailable() {
    advertising.Calls().Record("AppOpenAdManager.ShowAdIfAvailable");
    if (IsShowingAd()) return;
    if (!IsAdAvailable()) {
        if (State() != AdState::Loading) LoadAd();
        return;
    }
    if (!advertising.ShowAd(*ad)) {
        advertising.Calls().Record("AppOpenAd.ShowFailed", "another ad is on screen");
        // The refused ad is still loaded and fresh, so without the drop LoadAd would return early
        // and keep it.
        Drop();
        LoadAd();
        return;
    }
    advertising.Calls().Record("AppOpenAd.Show", advertising.Settings().appOpenAdUnitId);
}

}  // namespace velmora
