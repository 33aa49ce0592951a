/*
 * Simulates an advertising SDK with a map of ads and a clock that moves in Update. An ad goes from
 * empty to loading on LoadAd, to loaded or failed in a later Update, to showing on ShowAd, and
 * back to empty on CloseAd. At most one ad shows at a time, tracked by showingAd, and its closing
 * handler is where the owner can ask for the next load. Outcomes and delays come from the
 * settings, and completions and closings go to the call log.
 */
#include "platform/services/Advertising.h"

#include <algorithm>
#include <cmath>

namespace velmora {

const char* AdFormatName(AdFormat format) { return format == AdFormat::Interstitial ? "InterstitialAd" : "AppOpenAd"; }

Advertising& Advertising::Shared() {
    static Advertising* instance = new Advertising();
    return *instance;
}

void Advertising::ResetShared(const ServiceSettings& settings) { Shared().Reset(settings); }

Advertising::Advertising(ServiceSettings settings) : settings(std::move(settings)) {}

void Advertising::Reset(const ServiceSettings& newSettings) {
    settings = newSettings;
    calls.Clear();
    now = 0.0;
    updateCount = 0;
    isInitialized = false;
    pendingInitializations.clear();
    ads.clear();
    showingAd.reset();
    // Ids keep counting, so that an id held from before never names a new ad.
}

void Advertising::Initialize(std::function<void(bool)> onComplete) {
    calls.Record("Advertising.Initialize");
    pendingInitializations.push_back(std::move(onComplete));
}

void Advertising::Update(double unscaledSeconds) {
    ++updateCount;
    // A negative, infinite or NaN duration still counts as an update but leaves the clock alone,
    // so now never runs backwards.
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0) now += unscaledSeconds;

    std::vector<std::function<void(bool)>> completing;
    // The list is emptied before any callback runs. A callback that calls Initialize again adds to
    // the fresh list, which waits for the next Update and does not disturb this loop.
    completing.swap(pendingInitializations);
    for (auto& onComplete : completing) {
        const bool success = settings.advertisingInitializes;
        // One success is enough: a later failed initialization does not undo it.
        isInitialized = isInitialized || success;
        calls.Record("Advertising.InitializeComplete", success ? "success" : "failure");
        if (onComplete) onComplete(success);
    }

    // Loads asked for before this update whose delay has passed, earliest first.
    std::vector<std::pair<double, AdId>> due;
    for (const auto& [id, ad] : ads) {
        // The frame check keeps a load from finishing in the update that asked for it, even with
        // no delay: asked for in a callback during update 5, it can complete in update 6 at the
        // earliest.
        if (ad.state == AdState::Loading && ad.loadFrame < updateCount && ad.loadDoneAt <= now + ServiceTimeTolerance) {
            due.emplace_back(ad.loadDoneAt, id);
        }
    }
    // Pairs compare by time and then by id, so loads due at the same moment complete in the order
    // their ads were created.
    std::sort(due.begin(), due.end());
    for (const auto& [doneAt, id] : due) CompleteLoad(id);
}

void Advertising::CompleteLoad(AdId id) {
    auto found = ads.find(id);
    if (found == ads.end() || found->second.state != AdState::Loading) return;
    Ad& ad = found->second;
    ad.state = ad.loadSucceeds ? AdState::Loaded : AdState::Failed;
    if (ad.loadSucceeds) ad.loadedAt = now;
    calls.Record(std::string(AdFormatName(ad.card.format)) + (ad.loadSucceeds ? ".Loaded" : ".LoadFailed"),
                 ad.card.adUnitId);
}

const Advertising::Card* Advertising::ShowingCard() const {
    if (!showingAd) return nullptr;
    auto found = ads.find(*showingAd);
    return found == ads.end() ? nullptr : &found->second.card;
}

void Advertising::CloseShowingAd() {
    if (showingAd) CloseAd(*showingAd);
}

Advertising::AdId Advertising::CreateAd(AdFormat format, std::string adUnitId, std::function<void()> onClosed) {
    AdId id = nextId++;
    Ad ad;
    ad.card = {format, std::move(adUnitId)};
    ad.onClosed = std::move(onClosed);
    ads.emplace(id, std::move(ad));
    return id;
}

void Advertising::DestroyAd(AdId id) {
    // Destroying the ad on screen frees the screen for another one, but its closing handler does
    // not run.
    if (showingAd == id) showingAd.reset();
    ads.erase(id);
}

// A loaded ad may be loaded again; it then counts as loading and cannot be shown until the new
// load completes.
void Advertising::LoadAd(AdId id) {
    auto found = ads.find(id);
    if (found == ads.end()) return;
    Ad& ad = found->second;
    if (ad.state == AdState::Loading || ad.state == AdState::Showing) return;
    const double delay =
        ad.card.format == AdFormat::Interstitial ? settings.interstitialLoadDelay : settings.appOpenLoadDelay;
    ad.state = AdState::Loading;
    // A negative delay is treated as none.
    ad.loadDoneAt = now + std::max(0.0, delay);
    ad.loadFrame = updateCount;
    // The outcome is fixed when the load is asked for, so changing the setting afterwards affects
    // later loads and not this one.
    ad.loadSucceeds = settings.adLoadsSucceed;
}

bool Advertising::ShowAd(AdId id) {
    auto found = ads.find(id);
    if (found == ads.end() || found->second.state != AdState::Loaded || showingAd) return false;
    found->second.state = AdState::Showing;
    showingAd = id;
    return true;
}

void Advertising::CloseAd(AdId id) {
    auto found = ads.find(id);
    if (found == ads.end() || showingAd != id) return;
    // A shown ad is used up: it needs a new load before it can show again.
    found->second.state = AdState::Empty;
    // The screen is released before the handler runs, so the handler can already load this ad
    // again or show another.
    showingAd.reset();
    calls.Record(std::string(AdFormatName(found->second.card.format)) + ".Closed", found->second.card.adUnitId);
    // The handler may destroy this ad, so it runs on a copy, after the last use of the entry.
    std::function<void()> onClosed = found->second.onClosed;
    if (onClosed) onClosed();
}

AdState Advertising::StateOf(AdId id) const {
    auto found = ads.find(id);
    return found == ads.end() ? AdState::Empty : found->second.state;
}

// Gives a time just while the ad is loaded; once it is showing or closed there is none.
std::optional<double> Advertising::LoadedAt(AdId id) const {
    auto found = ads.find(id);
    if (found == ads.end() || found->second.state != AdState::Loaded) return std::nullopt;
    return found->second.loadedAt;
}

}  // namespace velmora
