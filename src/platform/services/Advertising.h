#pragma once
// The advertising SDK's offline stand-in: initialisation and the ads' shared bookkeeping. Ads
// are "house cards" that the renderer draws over the game and the player closes. It reads no
// clock: the engine calls Update once per frame with the frame's unscaled duration, and loads
// and initialisation complete (their callbacks run) inside Update, on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/ServiceSettings.h"

namespace velmora {

enum class AdFormat { Interstitial, AppOpen };
enum class AdState { Empty, Loading, Loaded, Showing, Failed };

class Advertising {
public:
    using AdId = int;
    // What a shown ad puts on screen.
    struct Card {
        AdFormat format;
        std::string adUnitId;
    };

    // The process-wide instance the game uses (it is never destroyed).
    static Advertising& Shared();
    // Gives the shared instance new settings and forgets its ads, clock, calls and pending work.
    // Ads still holding an id of the old state then answer as empty.
    static void ResetShared(const ServiceSettings& settings = {});

    explicit Advertising(ServiceSettings settings = {});
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    // Completes at the next Update; the callback gets whether it succeeded. May be called again.
    void Initialize(std::function<void(bool)> onComplete);
    bool IsInitialized() const { return isInitialized; }

    // Counts the frame's unscaled duration (seconds) and completes what has become due.
    void Update(double unscaledSeconds);
    // Seconds of unscaled time counted by Update.
    double Now() const { return now; }

    // The card on screen, or null.
    const Card* ShowingCard() const;
    // The player pressed the card's close button.
    void CloseShowingAd();

    ServiceSettings& Settings() { return settings; }
    const ServiceSettings& Settings() const { return settings; }
    CallLog& Calls() { return calls; }
    const CallLog& Calls() const { return calls; }

private:
    friend class InterstitialAd;
    friend class AppOpenAdManager;

    struct Ad {
        Card card;
        AdState state = AdState::Empty;
        double loadDoneAt = 0.0;      // seconds, when the pending load reports
        std::uint64_t loadFrame = 0;  // the Update count when the load was asked for
        bool loadSucceeds = true;
        double loadedAt = 0.0;  // seconds, when it last finished loading
        std::function<void()> onClosed;
    };

    void Reset(const ServiceSettings& newSettings);
    AdId CreateAd(AdFormat format, std::string adUnitId, std::function<void()> onClosed);
    void DestroyAd(AdId id);
    // Starts a load unless one is running or the ad is on screen.
    void LoadAd(AdId id);
    // Puts the ad's card up; false when it is not loaded or another card is showing.
    bool ShowAd(AdId id);
    void CloseAd(AdId id);
    AdState StateOf(AdId id) const;
    std::optional<double> LoadedAt(AdId id) const;
    void CompleteLoad(AdId id);

    ServiceSettings settings;
    CallLog calls;
    double now = 0.0;
    std::uint64_t updateCount = 0;
    bool isInitialized = false;
    std::vector<std::function<void(bool)>> pendingInitializations;
    std::map<AdId, Ad> ads;
    std::optional<AdId> showingAd;
    AdId nextId = 1;
};

// The operation prefix a format's calls are logged under ("InterstitialAd", "AppOpenAd").
const char* AdFormatName(AdFormat format);

}  // namespace velmora
