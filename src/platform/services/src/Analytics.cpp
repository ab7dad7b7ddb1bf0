// Names of the analytics progression statuses, for log lines.
#include "platform/services/Analytics.h"

namespace platform {

std::string_view Analytics::statusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "unknown";
}

} // namespace platform
