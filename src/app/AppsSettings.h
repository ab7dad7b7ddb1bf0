// The data asset with the service switches and keys, authored by content and
// read by AppsManager and EventsManager. The app key lives here, never in code.
#pragma once

#include "app/UsingAds.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdsMediation.h"

#include <string>

namespace app {

class AppsSettings {
public:
    // One for the process, shared by every settings asset; nothing reads it.
    static inline platform::Ref<platform::SceneObject> brellixSDK;
    // Bring up the social SDK.
    bool integrateSocialSdk = true;
    // Authored for the social SDK's own set-up; nothing reads them.
    std::string appLabels;
    std::string appSocialID;
    std::string clientTokens;
    // Authored; nothing reads it.
    bool integrateCloudSdk = true;
    // Bring up the advertising mediation SDK.
    bool integrateAdsMediation = true;
    UsingAds integrateAds;
    // The app key given to the advertising SDK (a placeholder until authored);
    // it is used on every platform.
    std::string androidKey = "Entry Android Key";
    // Authored; nothing reads it.
    std::string iosKey = "Entry IOS Key";
    platform::AdsMediation::BannerPosition adsBannerPosition =
        platform::AdsMediation::BannerPosition::Bottom;
    // Bring up analytics and send the progression events.
    bool integrateAnalytics = true;
};

} // namespace app
