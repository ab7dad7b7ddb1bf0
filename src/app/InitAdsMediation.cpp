// Advertising bootstrap, interstitial reloads and the advert show calls.
#include "app/InitAdsMediation.h"

#include "app/AppsManager.h"
#include "app/AppsSettings.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace app {

using platform::AdsMediation;

// Initialize comes first so that the handlers are in place before LoadAds starts the SDK and
// requests the first interstitial.
InitAdsMediation::InitAdsMediation(AppsManager* initAppsManager)
    : _initAppsManager(initAppsManager) {
    Initialize();
    LoadAds();
}

InitAdsMediation::~InitAdsMediation() {
    // The handlers point at this object, so they must come off before it goes. They are bound
    // afresh from the same object and method here, not kept from the subscription.
    if (subscribed_) {
        subscribed_->removeInterstitialShowFailedHandler(failedHandler());
        subscribed_->removeInterstitialClosedHandler(closedHandler());
    }
}

bool InitAdsMediation::usesInterstitials() const {
    AppsManager* manager = _initAppsManager.get();
    return manager != nullptr && manager->appSettings() &&
           manager->appSettings()->integrateAds.useInterstitial;
}

AdsMediation::ErrorHandler InitAdsMediation::failedHandler() {
    return AdsMediation::ErrorHandler::bind(this, &InitAdsMediation::InterstitialAdShowFailedEvent);
}

AdsMediation::Handler InitAdsMediation::closedHandler() {
    return AdsMediation::Handler::bind(this, &InitAdsMediation::InterstitialAdClosedEvent);
}

void InitAdsMediation::Initialize() {
    // The subscribed_ test makes a repeated call do nothing; handlers added twice would request
    // two interstitials for one closed advert.
    if (!usesInterstitials() || subscribed_) {
        return;
    }
    auto ads = platform::Services::ads();
    if (!ads) {
        return;
    }
    ads->addInterstitialShowFailedHandler(failedHandler());
    ads->addInterstitialClosedHandler(closedHandler());
    // Set only after both handlers are added, so a non-null subscribed_ means both need removing.
    // Holding the shared_ptr also keeps that service alive until the destructor has used it.
    subscribed_ = std::move(ads);
}

void InitAdsMediation::LoadAds() {
    AppsManager* manager = _initAppsManager.get();
    auto ads = platform::Services::ads();
    if (manager == nullptr || !manager->appSettings() || !ads) {
        return;
    }
    const AppsSettings& settings = *manager->appSettings();
    // These two calls run even when both formats are off; the flags below only choose what is
    // loaded.
    ads->validateIntegration();
    ads->init(settings.androidKey);
    if (settings.integrateAds.useBanner) {
        ads->loadBanner(AdsMediation::BannerSize::Standard, settings.adsBannerPosition);
    }
    if (settings.integrateAds.useInterstitial) {
        ads->loadInterstitial();
    }
}

void InitAdsMediation::InterstitialAdShowFailedEvent(const AdsMediation::Error& error) {
    (void)error; // any failure is answered the same way: load another
    // The reload goes to the service that holds the handlers, not to whatever Services::ads()
    // answers now.
    if (subscribed_) {
        subscribed_->loadInterstitial();
    }
}

void InitAdsMediation::InterstitialAdClosedEvent() {
    if (subscribed_) {
        subscribed_->loadInterstitial();
    }
}

bool InitAdsMediation::ShowInterstitialAd() {
    auto ads = platform::Services::ads();
    if (!ads) {
        return false;
    }
    // Nothing is requested here when no advert is ready; the replacement for a shown one comes
    // from the closed or failed handler.
    if (ads->isInterstitialReady()) {
        ads->showInterstitial();
        return true;
    }
    platform::Log::info(
        "InitAdsMediation: no interstitial shown, the readiness query answered false");
    return false;
}

bool InitAdsMediation::ShowRewardedVideo() {
    auto ads = platform::Services::ads();
    if (!ads) {
        return false;
    }
    // LoadAds requests no rewarded video, so this depends entirely on the SDK's own answer.
    if (ads->isRewardedVideoAvailable()) {
        ads->showRewardedVideo();
        return true;
    }
    platform::Log::info(
        "InitAdsMediation: no rewarded video shown, the availability query answered false");
    return false;
}

} // namespace app
