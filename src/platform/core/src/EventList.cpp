// Invoking an authored event list.
#include "platform/core/EventList.h"

namespace platform {

void EventList::invoke() const {
    if (calls_.empty()) {
        return;
    }
    if (calls_.size() == 1) {
        // A copy keeps the call alive should it clear the list that holds it.
        const Call call = calls_.front();
        call();
        return;
    }
    const std::vector<Call> snapshot = calls_;
    for (const Call& call : snapshot) {
        call();
    }
}

} // namespace platform
