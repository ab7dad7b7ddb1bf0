// The advertising mediation SDK's agent as the game sees it: initialisation
// with the app key, a banner, interstitials kept loaded and shown on request,
// rewarded videos. When no advertising SDK is available the game gets no agent
// at all (Services::ads() answers null). The phone's SDK plugs in behind this
// interface; a stand-in serves tests and desktop runs.
#pragma once

#include "platform/core/Callback.h"

#include <string>
#include <string_view>

namespace platform {

class AdsMediation {
public:
    // The SDK's own numbering: top = 1, bottom = 2.
    enum class BannerPosition : int { Top = 1, Bottom = 2 };
    enum class BannerSize { Standard, Large, Rectangle, Smart };

    // What the SDK reports when an interstitial cannot be shown.
    struct Error {
        int code = 0;
        std::string description;
    };

    using ErrorHandler = Callback<const Error&>;
    using Handler = Callback<>;

    virtual ~AdsMediation() = default;

    // A diagnostic of the SDK's own set-up; nothing is answered.
    virtual void validateIntegration() = 0;
    // Prepares the ad units for this app key.
    virtual void init(std::string_view appKey) = 0;
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    // The closed or the show-failed event follows.
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;

    // The interstitial events. Remove drops the last equal handler.
    virtual void addInterstitialShowFailedHandler(ErrorHandler handler) = 0;
    virtual void removeInterstitialShowFailedHandler(const ErrorHandler& handler) = 0;
    virtual void addInterstitialClosedHandler(Handler handler) = 0;
    virtual void removeInterstitialClosedHandler(const Handler& handler) = 0;

    static std::string_view positionName(BannerPosition position);
    static std::string_view sizeName(BannerSize size);
};

} // namespace platform
