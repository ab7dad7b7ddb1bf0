// Brings up the social network SDK and reports the app's activation.
// Made by AppsManager when the settings enable it.
#pragma once

#include "platform/services/SocialSdk.h"

#include <memory>

namespace app {

class InitSocialSdk {
public:
    // Runs Initialize().
    InitSocialSdk();
    InitSocialSdk(const InitSocialSdk&) = delete;
    InitSocialSdk& operator=(const InitSocialSdk&) = delete;

    // Sends the activation events at once when the SDK is already initialised,
    // otherwise once its initialisation completes.
    void Initialize();
    // Activate the app, log the standard activation event, switch the
    // advertiser-identifier collection on.
    void CallEvents();

private:
    std::shared_ptr<platform::SocialSdk> sdk_;
    // The completion callback may outlive this object inside the SDK.
    std::shared_ptr<InitSocialSdk*> self_ = std::make_shared<InitSocialSdk*>(this);
};

} // namespace app
