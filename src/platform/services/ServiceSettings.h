#pragma once
// Settings of the offline stand-ins for the advertising and game-services SDKs.
#include <string>

namespace velmora {

// Seconds; sums of frame durations drift by far less, so 60 updates of 1/60 s make 1 s.
inline constexpr double ServiceTimeTolerance = 1e-6;

struct ServiceSettings {
    // Whether ad loads succeed; when false every load reports failure and nothing is shown.
    bool adLoadsSucceed = true;
    // Whether initialising the advertising SDK reports success.
    bool advertisingInitializes = true;
    // Seconds of unscaled time from an interstitial load request to its result.
    double interstitialLoadDelay = 1.0;
    // Seconds of unscaled time from an app-open load request to its result.
    double appOpenLoadDelay = 1.0;
    // Whether sign-in to the game services succeeds.
    bool signInSucceeds = true;
    // Seconds of unscaled time from a sign-in request to its result (0: at the next update).
    double signInDelay = 0.0;

    std::string interstitialAdUnitId = "velmora-interstitial";
    std::string appOpenAdUnitId = "velmora-app-open";
    std::string gameServicesApplicationId = "velmora-game-services";
    // The one achievement the game has: winning level 1.
    std::string achievementOurJourneyBegins = "achievement_our_journey_begins";
};

}  // namespace velmora
