// Brings up the analytics SDK. Made by AppsManager after the object the SDK
// needs has been placed under the manager.
#pragma once

namespace app {

class InitAnalytics {
public:
    // Initialises the analytics SDK.
    InitAnalytics();
    InitAnalytics(const InitAnalytics&) = delete;
    InitAnalytics& operator=(const InitAnalytics&) = delete;
};

} // namespace app
