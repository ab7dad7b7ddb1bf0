// Progression events and the advert at a level's end.
#include "app/EventsManager.h"

#include "app/AppsManager.h"
#include "app/AppsSettings.h"
#include "app/InitAdsMediation.h"
#include "platform/services/Services.h"

namespace app {

namespace {

using Status = platform::Analytics::ProgressionStatus;

// The settings of the process-wide manager, or null when services are off.
const AppsSettings* activeSettings() {
    // Null covers two cases: no manager, and a manager whose _appSettings is unset. The pointer is
    // borrowed; the manager's shared_ptr keeps the settings alive.
    AppsManager* agent = AppsManager::agent();
    return agent != nullptr ? agent->appSettings().get() : nullptr;
}

void report(const AppsSettings& settings, Status status, std::int32_t playerLevel) {
    // This switch silences only the event: finish carries on to the advert after report returns.
    if (!settings.integrateAnalytics) {
        return;
    }
    if (auto analytics = platform::Services::analytics()) {
        analytics->progressionEvent(status, EventsManager::ProgressionName(playerLevel));
    }
}

// Shared end of OnWin and OnLose, which differ only in the status they pass. The event is reported
// before the advert is asked for, and without settings neither happens.
void finish(Status status, std::int32_t playerLevel, bool makeAds) {
    const AppsSettings* settings = activeSettings();
    if (settings == nullptr) {
        return;
    }
    report(*settings, status, playerLevel);
    if (makeAds) {
        InitAdsMediation::ShowInterstitialAd();
    }
}

} // namespace

// Level 7 gives "Level_7"; the default argument -1 of OnWin and OnLose gives "Level_-1".
std::string EventsManager::ProgressionName(std::int32_t playerLevel) {
    return "Level_" + std::to_string(playerLevel);
}

void EventsManager::OnStart(std::int32_t playerLevel) {
    if (const AppsSettings* settings = activeSettings()) {
        report(*settings, Status::Start, playerLevel);
    }
}

void EventsManager::OnWin(std::int32_t indexLevel, std::int32_t playerLevel, bool makeAds) {
    (void)indexLevel;
    finish(Status::Complete, playerLevel, makeAds);
}

void EventsManager::OnLose(std::int32_t playerLevel, bool makeAds) {
    finish(Status::Fail, playerLevel, makeAds);
}

} // namespace app
