// Brings up the outside services once per process: the social SDK, then the
// advertising mediation SDK, then analytics, as the authored AppsSettings
// enable them. The first AppsManager created becomes `agent` and survives
// every scene load; any later one (placed in another scene) removes itself.
#pragma once

#include "app/InitAdsMediation.h"
#include "app/InitAnalytics.h"
#include "app/InitSocialSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <memory>

namespace app {

class AppsSettings;

class AppsManager : public platform::Behaviour {
    PLATFORM_COMPONENT(AppsManager)
public:
    AppsManager() = default;
    // Copies the authored fields; a copy has brought up nothing yet.
    AppsManager(const AppsManager& other);
    ~AppsManager() override;

    // The process-wide manager; null until the first one is created (or once
    // it has been destroyed, which the game never does).
    static AppsManager* agent() { return agent_.get(); }

    const std::shared_ptr<AppsSettings>& appSettings() const { return _appSettings; }
    // Null unless that SDK was brought up by this manager.
    InitAdsMediation* adsManager() const { return adsManager_.get(); }
    InitSocialSdk* initSocialSdk() const { return initSocialSdk_.get(); }
    InitAnalytics* initAnalytics() const { return initAnalytics_.get(); }

    // --- authored ---
    std::shared_ptr<AppsSettings> _appSettings;
    // The object the analytics SDK needs; a copy is placed under this manager.
    platform::Ref<platform::SceneObject> _analyticsTemplate;

protected:
    // Every component of this object exists. The first manager keeps itself
    // across loads and brings up the enabled SDKs in the order social,
    // advertising, analytics; a later one destroys its own object.
    void onCreate() override;

private:
    static inline platform::PerWorld<platform::Ref<AppsManager>> agent_;

    std::unique_ptr<InitSocialSdk> initSocialSdk_;
    std::unique_ptr<InitAdsMediation> adsManager_;
    std::unique_ptr<InitAnalytics> initAnalytics_;
};

} // namespace app
