// Social SDK stand-in: behaves as the game relies on and journals every call.
#include "platform/services/StandInSocialSdk.h"

#include <fmt/format.h>

namespace platform {

StandInSocialSdk::StandInSocialSdk(std::shared_ptr<ServiceJournal> journal)
    : journal_(std::move(journal)) {}

bool StandInSocialSdk::isInitialized() {
    journal_->record("social", fmt::format("is initialized -> {}", initialized_));
    return initialized_;
}

void StandInSocialSdk::initialize(std::function<void()> onInitialized) {
    journal_->record("social", "initialize");
    if (hold_) {
        pending_ = std::move(onInitialized);
        return;
    }
    initialized_ = true;
    if (onInitialized) {
        onInitialized();
    }
}

bool StandInSocialSdk::completeInitialization() {
    if (!pending_) {
        return false;
    }
    auto callback = std::move(pending_);
    pending_ = nullptr;
    initialized_ = true;
    callback();
    return true;
}

void StandInSocialSdk::activateApp() {
    journal_->record("social", "activate app");
    ++activations_;
}

void StandInSocialSdk::logAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                   const Parameters& parameters) {
    std::string text = fmt::format("log app event {}", eventName);
    if (valueToSum) {
        text += fmt::format(" value {}", *valueToSum);
    }
    for (const auto& [key, value] : parameters) {
        text += fmt::format(" {}={}", key, value);
    }
    journal_->record("social", std::move(text));
    appEvents_.emplace_back(eventName);
}

void StandInSocialSdk::setAdvertiserIdCollectionEnabled(bool enabled) {
    journal_->record("social",
                     enabled ? "advertiser id collection on" : "advertiser id collection off");
    advertiserIdCollection_ = enabled;
}

} // namespace platform
