// The social network SDK's stand-in: initialisation completes at once (or
// when a test releases it), every call is journalled and logged as "social: ...".
#pragma once

#include "platform/services/ServiceJournal.h"
#include "platform/services/SocialSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class StandInSocialSdk : public SocialSdk {
public:
    explicit StandInSocialSdk(std::shared_ptr<ServiceJournal> journal);

    bool isInitialized() override;
    void initialize(std::function<void()> onInitialized) override;
    void activateApp() override;
    void logAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                     const Parameters& parameters) override;
    void setAdvertiserIdCollectionEnabled(bool enabled) override;

    // --- test controls (not SDK calls: nothing is journalled) ---
    // As if the SDK had initialised itself before the game asked.
    void setInitialized(bool initialized) { initialized_ = initialized; }
    // While held, initialize() does not complete until completeInitialization().
    void holdInitialization(bool hold) { hold_ = hold; }
    // Completes a held initialisation; false when none is waiting.
    bool completeInitialization();

    // --- what the SDK was told ---
    bool initializedState() const { return initialized_; }
    int activations() const { return activations_; }
    const std::vector<std::string>& appEvents() const { return appEvents_; }
    bool advertiserIdCollection() const { return advertiserIdCollection_; }

private:
    std::shared_ptr<ServiceJournal> journal_;
    std::function<void()> pending_;
    std::vector<std::string> appEvents_;
    int activations_ = 0;
    bool initialized_ = false;
    bool hold_ = false;
    bool advertiserIdCollection_ = false;
};

} // namespace platform
