/*
 * Drives one full-screen ad through an Advertising object, which keeps the ad's state under the id
 * held here. Load, Show, Close and Destroy go into its call log even when there is no id, and are
 * passed on only when there is one.
 */
#include "platform/services/InterstitialAd.h"

namespace velmora {

InterstitialAd::InterstitialAd(std::string adUnitId) : InterstitialAd(Advertising::Shared(), std::move(adUnitId)) {}

InterstitialAd::InterstitialAd(Advertising& advertising, std::string adUnitId)
    : advertising(advertising), adUnitId(std::move(adUnitId)) {
    // The parameter has been moved from by now, so the text is read from the member, through
    // this->.
    advertising.Calls().Record("InterstitialAd.Create", this->adUnitId);
    id = advertising.CreateAd(AdFormat::Interstitial, this->adUnitId, nullptr);
}

InterstitialAd::~InterstitialAd() {
    if (id) advertising.DestroyAd(*id);
}

void InterstitialAd::Load() {
    advertising.Calls().Record("InterstitialAd.Load", adUnitId);
    if (id) advertising.LoadAd(*id);
}

bool InterstitialAd::IsLoaded() const { return State() == AdState::Loaded; }

bool InterstitialAd::Show() {
    advertising.Calls().Record("InterstitialAd.Show", adUnitId);
    return id && advertising.ShowAd(*id);
}

bool InterstitialAd::IsShowing() const { return State() == AdState::Showing; }

void InterstitialAd::Close() {
    advertising.Calls().Record("InterstitialAd.Close", adUnitId);
    if (id) advertising.CloseAd(*id);
}

void InterstitialAd::Destroy() {
    advertising.Calls().Record("InterstitialAd.Destroy", adUnitId);
    if (id) advertising.DestroyAd(*id);
    // With no id left, the destructor does not destroy the ad a second time and State answers
    // Empty.
    id.reset();
}

AdState InterstitialAd::State() const { return id ? advertising.StateOf(*id) : AdState::Empty; }

}  // namespace velmora
