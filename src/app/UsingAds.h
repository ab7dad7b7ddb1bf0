// Which advert formats the app uses; part of the authored AppsSettings.
#pragma once

namespace app {

struct UsingAds {
    // Load a banner at start.
    bool useBanner = true;
    // Load interstitials and reload one after each closes or fails to show.
    bool useInterstitial = true;
    // Authored for the store's benefit; nothing reads it.
    bool useRewardedVideo = false;
};

} // namespace app
