// Service bootstrap: the first manager wins and survives scene loads.
#include "app/AppsManager.h"

#include "app/AppsSettings.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace app {

// The three service pointers are left out of this list and start null; as unique_ptr members they
// could not be copied anyway.
AppsManager::AppsManager(const AppsManager& other)
    : Behaviour(other), _appSettings(other._appSettings),
      _analyticsTemplate(other._analyticsTemplate) {}

AppsManager::~AppsManager() = default;

void AppsManager::onCreate() {
    // Tested before anything else, so a later manager leaves agent_ and the running services
    // untouched.
    if (agent_) {
        world().destroy(&object());
        return;
    }
    world().keepAcrossLoads(object());
    agent_ = this;
    // agent_ is already claimed here, so a manager without settings still makes every later one
    // remove itself.
    if (!_appSettings) {
        platform::Log::warning(
            "AppsManager on '{}': _appSettings is not set; no service is brought up",
            object().name());
        return;
    }
    if (_appSettings->integrateSocialSdk) {
        initSocialSdk_ = std::make_unique<InitSocialSdk>();
    }
    if (_appSettings->integrateAdsMediation) {
        // The constructor subscribes and loads before it returns, so adsManager() still answers
        // null during those calls.
        adsManager_ = std::make_unique<InitAdsMediation>(this);
    }
    if (_appSettings->integrateAnalytics) {
        if (platform::SceneObject* tpl = _analyticsTemplate.get()) {
            world().instantiate(*tpl, transform());
        } else {
            platform::Log::warning(
                "AppsManager on '{}': _analyticsTemplate is not set; analytics starts without it",
                object().name());
        }
        initAnalytics_ = std::make_unique<InitAnalytics>();
    }
}

} // namespace app
