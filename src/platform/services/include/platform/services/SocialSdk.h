// The social network SDK as the game sees it: initialisation, app activation
// reporting and the advertiser-identifier switch. A stand-in serves tests and
// desktop runs; the phone's SDK plugs in behind the same interface.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SocialSdk {
public:
    using Parameters = std::map<std::string, std::string>;

    // The SDK's standard event for an app coming to the foreground.
    static constexpr std::string_view kActivatedAppEvent = "activated_app";

    virtual ~SocialSdk() = default;

    // True once the SDK has been initialised in this process.
    virtual bool isInitialized() = 0;
    // Calls onInitialized once initialisation completes (no hide callback, no
    // authorisation response).
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                             const Parameters& parameters) = 0;
    virtual void setAdvertiserIdCollectionEnabled(bool enabled) = 0;
};

} // namespace platform
