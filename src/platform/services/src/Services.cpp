// Registry of the current SDK implementations; stand-ins by default.
#include "platform/services/Services.h"

namespace platform {

namespace {

Services::StandIns makeStandIns() {
    auto journal = std::make_shared<ServiceJournal>();
    return {journal, std::make_shared<StandInSocialSdk>(journal),
            std::make_shared<StandInAdsMediation>(journal),
            std::make_shared<StandInAnalytics>(journal)};
}

} // namespace

Services::Slots& Services::slots() {
    static Slots s;
    if (!s.installed) {
        s.installed = true;
        s.standIns = makeStandIns();
        s.social = s.standIns.social;
        s.ads = s.standIns.ads;
        s.analytics = s.standIns.analytics;
    }
    return s;
}

std::shared_ptr<SocialSdk> Services::social() {
    return slots().social;
}

std::shared_ptr<AdsMediation> Services::ads() {
    return slots().ads;
}

std::shared_ptr<Analytics> Services::analytics() {
    return slots().analytics;
}

void Services::install(std::shared_ptr<SocialSdk> social, std::shared_ptr<AdsMediation> ads,
                       std::shared_ptr<Analytics> analytics) {
    Slots& s = slots();
    s.social = std::move(social);
    s.ads = std::move(ads);
    s.analytics = std::move(analytics);
    // Keep the stand-in handles only for the stand-ins still installed.
    if (s.standIns.social != s.social) {
        s.standIns.social.reset();
    }
    if (s.standIns.ads != s.ads) {
        s.standIns.ads.reset();
    }
    if (s.standIns.analytics != s.analytics) {
        s.standIns.analytics.reset();
    }
}

Services::StandIns Services::installStandIns() {
    Slots& s = slots();
    s.standIns = makeStandIns();
    s.social = s.standIns.social;
    s.ads = s.standIns.ads;
    s.analytics = s.standIns.analytics;
    return s.standIns;
}

Services::StandIns Services::standIns() {
    return slots().standIns;
}

} // namespace platform
