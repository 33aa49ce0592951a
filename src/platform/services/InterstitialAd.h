#pragma once
// A full-screen ad shown between levels: create for an ad unit, load, show once loaded.
#include <optional>
#include <string>

#include "platform/services/Advertising.h"

namespace velmora {

class InterstitialAd {
public:
    // On the shared advertising instance.
    explicit InterstitialAd(std::string adUnitId);
    // `advertising` must outlive the ad.
    InterstitialAd(Advertising& advertising, std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Loads with a default request; the result comes after the load delay, in an update.
    // Ignored while loading or showing, and after Destroy.
    void Load();
    bool IsLoaded() const;
    // Puts the card up when loaded; false (and nothing shown) otherwise or when another card
    // is on screen. A shown ad is used up once closed.
    bool Show();
    bool IsShowing() const;
    // Takes the card down, as the player's close button does.
    void Close();
    // Frees the ad; it answers as empty from then on.
    void Destroy();

    AdState State() const;
    const std::string& AdUnitId() const { return adUnitId; }

private:
    Advertising& advertising;
    std::string adUnitId;
    std::optional<Advertising::AdId> id;
};

}  // namespace velmora
