#pragma once
// Keeps one app-open ad ready for when the application comes back to the foreground.
#include <optional>

#include "platform/services/Advertising.h"

namespace velmora {

class AppOpenAdManager {
public:
    // Seconds of unscaled time a loaded app-open ad may be shown: 4 hours.
    static constexpr double AdLifetime = 4.0 * 60.0 * 60.0;

    // The manager on the shared advertising instance (it is never destroyed).
    static AppOpenAdManager& Shared();

    // `advertising` must outlive the manager.
    explicit AppOpenAdManager(Advertising& advertising);
    ~AppOpenAdManager();
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

    // Loads a landscape ad for the app-open unit, unless one is loading, showing or available.
    void LoadAd();
    // Loaded less than AdLifetime ago.
    bool IsAdAvailable() const;
    // Shows the ad when one is available and none is showing. An ad that cannot show (another
    // card is up) is dropped and a new one loaded; so is one closed after showing. Without an
    // available ad it starts a load, so that an ad gone stale is replaced.
    void ShowAdIfAvailable();
    bool IsShowingAd() const;

private:
    void Drop();
    AdState State() const;

    Advertising& advertising;
    std::optional<Advertising::AdId> ad;
};

}  // namespace velmora
