/*
 * Feeds time by hand to the advertising service and checks what its interstitial and app-open ads
 * do. Loads and the initialization callback finish inside Advertising::Update, so a test asks for
 * something, advances the clock and then looks at the state. The ads of a test share one
 * Advertising object, which holds the card on screen and the log of calls, and so one ad can block
 * another. The last test uses the shared instance instead of its own and resets it first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/Advertising.h"
#include "platform/services/AppOpenAdManager.h"
#include "platform/services/InterstitialAd.h"

namespace velmora {
namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr double Hour = 3600.0;

// Small steps let a test look just before a one-second load ends: 59 frames are about 0.983 s, and
// the 60th completes the second.
void Frames(Advertising& ads, int count) {
    for (int i = 0; i < count; ++i) ads.Update(Frame);
}

TEST(Advertising, InitializationReportsInTheNextUpdateAndCanStartTheAppOpenLoad) {
    for (bool initializes : {true, false}) {
        SCOPED_TRACE(initializes ? "initialises" : "fails to initialise");
        ServiceSettings settings;
        settings.advertisingInitializes = initializes;
        Advertising ads(settings);
        AppOpenAdManager appOpen(ads);
        // Empty means the callback has not run, which a plain bool could not tell from a reported
        // failure.
        std::optional<bool> reported;
        ads.Initialize([&](bool success) {
            reported = success;
            // This runs inside the update that reports, and the load's second starts after it: 59
            // more frames are too few, the 60th is enough. The load succeeds in both rows, so it
            // does not depend on a successful initialization.
            appOpen.LoadAd();
        });
        EXPECT_FALSE(reported.has_value());
        ads.Update(Frame);
        EXPECT_EQ(reported, initializes);
        EXPECT_EQ(ads.IsInitialized(), initializes);
        Frames(ads, 59);
        EXPECT_FALSE(appOpen.IsAdAvailable());
        ads.Update(Frame);
        EXPECT_TRUE(appOpen.IsAdAvailable());
    }
}

TEST(Advertising, InterstitialLoadsAfterOneSecondShowsOnlyWhenLoadedAndCloses) {
    Advertising ads;
    InterstitialAd ad(ads, "velmora-interstitial");
    EXPECT_FALSE(ad.Show());
    ad.Load();
    Frames(ads, 59);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(ad.Show());
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    ads.Update(Frame);
    ASSERT_TRUE(ad.IsLoaded());

    EXPECT_TRUE(ad.Show());
    EXPECT_TRUE(ad.IsShowing());
    ASSERT_NE(ads.ShowingCard(), nullptr);
    EXPECT_EQ(ads.ShowingCard()->format, AdFormat::Interstitial);
    EXPECT_EQ(ads.ShowingCard()->adUnitId, "velmora-interstitial");

    ad.Close();
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    EXPECT_FALSE(ad.Show()) << "a shown ad is used up";

    // Refused calls are recorded too: of the four Show entries only the third put an ad on screen.
    // Loaded comes from the update that ends the load, and Close is followed by its own Closed
    // entry.
    const std::vector<CallLog::Call> expected = {
        {"InterstitialAd.Create", "velmora-interstitial"}, {"InterstitialAd.Show", "velmora-interstitial"},
        {"InterstitialAd.Load", "velmora-interstitial"},   {"InterstitialAd.Show", "velmora-interstitial"},
        {"InterstitialAd.Loaded", "velmora-interstitial"}, {"InterstitialAd.Show", "velmora-interstitial"},
        {"InterstitialAd.Close", "velmora-interstitial"},  {"InterstitialAd.Closed", "velmora-interstitial"},
        {"InterstitialAd.Show", "velmora-interstitial"},
    };
    EXPECT_EQ(ads.Calls().Calls(), expected);
}

TEST(Advertising, LoadsFailWhenTheSettingSaysSo) {
    ServiceSettings settings;
    settings.adLoadsSucceed = false;
    Advertising ads(settings);
    InterstitialAd interstitial(ads, settings.interstitialAdUnitId);
    AppOpenAdManager appOpen(ads);
    interstitial.Load();
    appOpen.LoadAd();
    ads.Update(1.0);
    EXPECT_EQ(interstitial.State(), AdState::Failed);
    EXPECT_FALSE(interstitial.Show());
    appOpen.ShowAdIfAvailable();
    EXPECT_FALSE(appOpen.IsShowingAd());
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    EXPECT_TRUE(ads.Calls().Contains("InterstitialAd.LoadFailed", "velmora-interstitial"));

    // The setting is changed on the running service and counts for the next load; a failed ad can
    // be loaded again through the same object.
    ads.Settings().adLoadsSucceed = true;
    interstitial.Load();
    ads.Update(1.0);
    EXPECT_TRUE(interstitial.IsLoaded());
}

TEST(Advertising, ADestroyedAdLoadsAndShowsNothing) {
    Advertising ads;
    InterstitialAd ad(ads, "velmora-interstitial");
    ad.Load();
    ads.Update(1.0);
    ASSERT_TRUE(ad.Show());
    ad.Destroy();
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    // Destroy is final for this object: the load is ignored, so a full second later the state is
    // still Empty.
    ad.Load();
    ads.Update(1.0);
    EXPECT_EQ(ad.State(), AdState::Empty);
    EXPECT_FALSE(ad.Show());
}

TEST(Advertising, AppOpenAdShowsOnlyWhileLessThanFourHoursOld) {
    Advertising ads;
    AppOpenAdManager appOpen(ads);
    appOpen.LoadAd();
    ads.Update(1.0);
    // 3 * 3600 + 59 * 60 = 14340 s after loading the ad is still good. The next 60 s make 14400,
    // exactly four hours, which is already too old.
    ads.Update(3 * Hour + 59 * 60);
    EXPECT_TRUE(appOpen.IsAdAvailable());
    ads.Update(60);
    EXPECT_FALSE(appOpen.IsAdAvailable());

    // The stale ad is not shown; a fresh one is loaded in its place.
    appOpen.ShowAdIfAvailable();
    EXPECT_FALSE(appOpen.IsShowingAd());
    ads.Update(1.0);
    appOpen.ShowAdIfAvailable();
    ASSERT_TRUE(appOpen.IsShowingAd());
    EXPECT_EQ(ads.ShowingCard()->format, AdFormat::AppOpen);
    EXPECT_EQ(ads.ShowingCard()->adUnitId, "velmora-app-open");
    appOpen.ShowAdIfAvailable();
    // One entry covers three earlier requests: the stale ad was not tried, and asking again while
    // the ad shows does nothing.
    EXPECT_EQ(ads.Calls().Count("AppOpenAd.Show"), 1);
}

TEST(Advertising, AppOpenAdIsReplacedAfterItClosesOrCannotShow) {
    Advertising ads;
    AppOpenAdManager appOpen(ads);
    appOpen.LoadAd();
    ads.Update(1.0);
    appOpen.ShowAdIfAvailable();
    ASSERT_TRUE(appOpen.IsShowingAd());

    // The close goes through the service, not the manager, yet the manager notices and starts the
    // next load itself: nothing here calls LoadAd before the ad is available again.
    ads.CloseShowingAd();  // the player's close button
    EXPECT_FALSE(appOpen.IsShowingAd());
    EXPECT_FALSE(appOpen.IsAdAvailable());
    ads.Update(1.0);
    EXPECT_TRUE(appOpen.IsAdAvailable());

    // An interstitial on screen keeps the app-open ad from showing: it is dropped and reloaded.
    InterstitialAd interstitial(ads, "velmora-interstitial");
    interstitial.Load();
    ads.Update(1.0);
    ASSERT_TRUE(interstitial.Show());
    appOpen.ShowAdIfAvailable();
    EXPECT_FALSE(appOpen.IsShowingAd());
    EXPECT_TRUE(ads.Calls().Contains("AppOpenAd.ShowFailed", "another ad is on screen"));
    EXPECT_FALSE(appOpen.IsAdAvailable());
    ads.Update(1.0);
    EXPECT_TRUE(appOpen.IsAdAvailable());
}

TEST(Advertising, ResettingTheSharedInstanceForgetsItsAds) {
    // The shared instance outlives a single test, so what others left in it has to go before the
    // log and the ads are checked.
    Advertising::ResetShared();
    InterstitialAd ad("velmora-interstitial");
    ad.Load();
    Advertising::Shared().Update(1.0);
    ASSERT_TRUE(ad.IsLoaded());
    EXPECT_TRUE(Advertising::Shared().Calls().Contains("InterstitialAd.Load", "velmora-interstitial"));

    ServiceSettings settings;
    settings.interstitialLoadDelay = 2.0;
    Advertising::ResetShared(settings);
    // The ad object outlives the reset and may still be asked; it reads as Empty because the
    // service no longer knows it.
    EXPECT_EQ(ad.State(), AdState::Empty);
    EXPECT_TRUE(Advertising::Shared().Calls().Calls().empty());
    InterstitialAd next("velmora-interstitial");
    next.Load();
    Advertising::Shared().Update(1.0);
    EXPECT_FALSE(next.IsLoaded());
    Advertising::Shared().Update(1.0);
    EXPECT_TRUE(next.IsLoaded());
}

}  // namespace
}  // namespace velmora
