// Brings up the advertising mediation SDK: subscribes the interstitial
// handlers, initialises with the authored app key, loads the banner and the
// first interstitial, and loads a new interstitial after each one closes or
// fails to show. Its two statics show an advert on request.
#pragma once

#include "platform/core/Ref.h"
#include "platform/services/AdsMediation.h"

#include <memory>

namespace app {

class AppsManager;

class InitAdsMediation {
public:
    // Runs Initialize() then LoadAds().
    explicit InitAdsMediation(AppsManager* initAppsManager);
    // Unsubscribes the handlers from the SDK they were given to.
    ~InitAdsMediation();
    InitAdsMediation(const InitAdsMediation&) = delete;
    InitAdsMediation& operator=(const InitAdsMediation&) = delete;

    // Subscribes the two interstitial handlers when interstitials are used.
    void Initialize();
    // Validates, initialises with the key, loads the banner and the interstitial as enabled.
    void LoadAds();

    void InterstitialAdShowFailedEvent(const platform::AdsMediation::Error& error);
    void InterstitialAdClosedEvent();

    // True when an interstitial was shown; without an agent or a ready
    // interstitial nothing is shown (the second case is logged).
    static bool ShowInterstitialAd();
    // The same for a rewarded video.
    static bool ShowRewardedVideo();

    // The manager whose settings are read.
    platform::Ref<AppsManager> _initAppsManager;

private:
    // The settings exist and use interstitials.
    bool usesInterstitials() const;
    platform::AdsMediation::ErrorHandler failedHandler();
    platform::AdsMediation::Handler closedHandler();

    // The agent the handlers were subscribed to (kept so they can be removed from it).
    std::shared_ptr<platform::AdsMediation> subscribed_;
};

} // namespace app
