// Advertising SDK stand-in: interstitial readiness, shows and their events,
// all journalled.
#include "platform/services/StandInAdsMediation.h"

#include <fmt/format.h>

namespace platform {

StandInAdsMediation::StandInAdsMediation(std::shared_ptr<ServiceJournal> journal)
    : journal_(std::move(journal)) {}

void StandInAdsMediation::validateIntegration() {
    journal_->record("ads", "validate integration");
}

void StandInAdsMediation::init(std::string_view appKey) {
    // The key is a secret of the app: the journal and the log only say whether one came.
    journal_->record("ads", appKey.empty() ? "init (no app key)" : "init (app key given)");
    appKey_ = appKey;
    initialized_ = true;
}

void StandInAdsMediation::loadBanner(BannerSize size, BannerPosition position) {
    if (size == BannerSize::Standard) {
        journal_->record("ads", fmt::format("load banner {}", positionName(position)));
    } else {
        journal_->record("ads",
                         fmt::format("load banner {} {}", sizeName(size), positionName(position)));
    }
    bannerSize_ = size;
    bannerPosition_ = position;
}

void StandInAdsMediation::loadInterstitial() {
    if (!initialized_) {
        journal_->record("ads", "load interstitial (not initialised: nothing loaded)");
        return;
    }
    journal_->record("ads", "load interstitial");
    ++interstitialLoads_;
    interstitialReady_ = !failLoads_;
}

bool StandInAdsMediation::isInterstitialReady() {
    journal_->record("ads", fmt::format("is interstitial ready -> {}", interstitialReady_));
    return interstitialReady_;
}

void StandInAdsMediation::showInterstitial() {
    journal_->record("ads", "show interstitial");
    bool wasReady = interstitialReady_;
    // A shown or failed interstitial is spent either way.
    interstitialReady_ = false;
    if (!wasReady || failShows_) {
        Error error{kShowFailedCode, wasReady ? "show failed" : "no interstitial loaded"};
        journal_->record("ads", fmt::format("event interstitial show failed {} {}", error.code,
                                            error.description));
        showFailed_.raise(error);
        return;
    }
    ++interstitialsShown_;
    journal_->record("ads", "event interstitial closed");
    closed_.raise();
}

bool StandInAdsMediation::isRewardedVideoAvailable() {
    journal_->record("ads", fmt::format("is rewarded video available -> {}", rewardedAvailable_));
    return rewardedAvailable_;
}

void StandInAdsMediation::showRewardedVideo() {
    journal_->record("ads", "show rewarded video");
    if (rewardedAvailable_) {
        ++rewardedShown_;
    }
}

void StandInAdsMediation::addInterstitialShowFailedHandler(ErrorHandler handler) {
    journal_->record("ads", "add interstitial show failed handler");
    showFailed_.add(std::move(handler));
}

void StandInAdsMediation::removeInterstitialShowFailedHandler(const ErrorHandler& handler) {
    journal_->record("ads", "remove interstitial show failed handler");
    showFailed_.remove(handler);
}

void StandInAdsMediation::addInterstitialClosedHandler(Handler handler) {
    journal_->record("ads", "add interstitial closed handler");
    closed_.add(std::move(handler));
}

void StandInAdsMediation::removeInterstitialClosedHandler(const Handler& handler) {
    journal_->record("ads", "remove interstitial closed handler");
    closed_.remove(handler);
}

} // namespace platform
