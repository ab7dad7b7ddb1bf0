// The advertising SDK's stand-in. After init, a loaded interstitial is ready at
// once; showing it raises the closed event, or the show-failed event when it
// was not ready or a test makes shows fail. A rewarded video is never
// available unless a test makes it so. Every call is journalled and logged as
// "ads: ..."; the app key is recorded only as "app key given".
#pragma once

#include "platform/core/Event.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/ServiceJournal.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class StandInAdsMediation : public AdsMediation {
public:
    // The error a failed show reports.
    static constexpr int kShowFailedCode = 509;

    explicit StandInAdsMediation(std::shared_ptr<ServiceJournal> journal);

    void validateIntegration() override;
    void init(std::string_view appKey) override;
    void loadBanner(BannerSize size, BannerPosition position) override;
    void loadInterstitial() override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    void addInterstitialShowFailedHandler(ErrorHandler handler) override;
    void removeInterstitialShowFailedHandler(const ErrorHandler& handler) override;
    void addInterstitialClosedHandler(Handler handler) override;
    void removeInterstitialClosedHandler(const Handler& handler) override;

    // --- test controls (not SDK calls: nothing is journalled) ---
    // Every show from now on fails (the show-failed event is raised).
    void setFailShows(bool fail) { failShows_ = fail; }
    // Loads from now on leave no interstitial ready.
    void setFailLoads(bool fail) { failLoads_ = fail; }
    void setRewardedVideoAvailable(bool available) { rewardedAvailable_ = available; }
    // As if an interstitial were loaded (or not), without a load call.
    void setInterstitialReady(bool ready) { interstitialReady_ = ready; }

    // --- what the SDK was told ---
    bool initialized() const { return initialized_; }
    // The key the game gave (kept in memory only, never journalled).
    const std::string& appKey() const { return appKey_; }
    std::optional<BannerPosition> bannerPosition() const { return bannerPosition_; }
    std::optional<BannerSize> bannerSize() const { return bannerSize_; }
    bool interstitialLoaded() const { return interstitialReady_; }
    int interstitialLoads() const { return interstitialLoads_; }
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedVideosShown() const { return rewardedShown_; }
    std::size_t showFailedHandlers() const { return showFailed_.size(); }
    std::size_t closedHandlers() const { return closed_.size(); }

private:
    std::shared_ptr<ServiceJournal> journal_;
    Event<const Error&> showFailed_;
    Event<> closed_;
    std::string appKey_;
    std::optional<BannerPosition> bannerPosition_;
    std::optional<BannerSize> bannerSize_;
    int interstitialLoads_ = 0;
    int interstitialsShown_ = 0;
    int rewardedShown_ = 0;
    bool initialized_ = false;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool failShows_ = false;
    bool failLoads_ = false;
};

} // namespace platform
