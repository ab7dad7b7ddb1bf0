// The registry through which the game reaches the outside SDKs. Until
// something else is installed it holds the stand-ins, sharing one journal.
// Tests call installStandIns() for fresh ones; the phone installs its SDKs.
// Process-wide; main thread only (not safe from two threads running two worlds).
#pragma once

#include "platform/services/AdsMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StandInAdsMediation.h"
#include "platform/services/StandInAnalytics.h"
#include "platform/services/StandInSocialSdk.h"

#include <memory>

namespace platform {

class Services {
public:
    struct StandIns {
        std::shared_ptr<ServiceJournal> journal;
        std::shared_ptr<StandInSocialSdk> social;
        std::shared_ptr<StandInAdsMediation> ads;
        std::shared_ptr<StandInAnalytics> analytics;
    };

    // Null means that SDK is not available (for advertising: "no agent").
    static std::shared_ptr<SocialSdk> social();
    static std::shared_ptr<AdsMediation> ads();
    static std::shared_ptr<Analytics> analytics();

    // Replaces all three (any may be null).
    static void install(std::shared_ptr<SocialSdk> social, std::shared_ptr<AdsMediation> ads,
                        std::shared_ptr<Analytics> analytics);
    // Fresh stand-ins with an empty journal; answers them so tests can steer and read them.
    static StandIns installStandIns();
    // The stand-ins currently installed (members null where another SDK is installed).
    static StandIns standIns();

private:
    struct Slots {
        bool installed = false;
        std::shared_ptr<SocialSdk> social;
        std::shared_ptr<AdsMediation> ads;
        std::shared_ptr<Analytics> analytics;
        StandIns standIns;
    };
    static Slots& slots();
};

} // namespace platform
