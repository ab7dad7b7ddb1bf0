// Analytics stand-in: records progression events in order.
#include "platform/services/StandInAnalytics.h"

#include <fmt/format.h>

namespace platform {

StandInAnalytics::StandInAnalytics(std::shared_ptr<ServiceJournal> journal)
    : journal_(std::move(journal)) {}

void StandInAnalytics::initialize() {
    journal_->record("analytics", "initialize");
    initialized_ = true;
    ++initializations_;
}

void StandInAnalytics::progressionEvent(ProgressionStatus status, std::string_view progression) {
    // An event sent before initialisation is a fault of the caller's order: say so.
    journal_->record("analytics",
                     fmt::format("progression {} {}{}", statusName(status), progression,
                                 initialized_ ? "" : " (not initialised)"));
    if (progressions_.size() == kKeptProgressions) {
        progressions_.erase(progressions_.begin());
    }
    progressions_.push_back({status, std::string(progression)});
    ++progressionCount_;
}

} // namespace platform
