// The analytics SDK's stand-in: keeps the progression events it is sent and
// journals every call as "analytics: ...", e.g. "analytics: progression start Level_1".
#pragma once

#include "platform/services/Analytics.h"
#include "platform/services/ServiceJournal.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class StandInAnalytics : public Analytics {
public:
    struct Progression {
        ProgressionStatus status;
        std::string name;
        bool operator==(const Progression&) const = default;
    };

    explicit StandInAnalytics(std::shared_ptr<ServiceJournal> journal);

    void initialize() override;
    void progressionEvent(ProgressionStatus status, std::string_view progression) override;

    bool initialized() const { return initialized_; }
    int initializations() const { return initializations_; }
    // The last kKeptProgressions events, oldest first (a long session stays flat);
    // progressionCount() counts them all.
    static constexpr std::size_t kKeptProgressions = 1024;
    const std::vector<Progression>& progressions() const { return progressions_; }
    std::uint64_t progressionCount() const { return progressionCount_; }

private:
    std::shared_ptr<ServiceJournal> journal_;
    std::vector<Progression> progressions_;
    std::uint64_t progressionCount_ = 0;
    int initializations_ = 0;
    bool initialized_ = false;
};

} // namespace platform
