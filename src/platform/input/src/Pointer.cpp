// The pointer: one poll per frame latches the source's frame.
#include "platform/input/Pointer.h"

namespace platform {

void Pointer::poll() {
    if (source_ == nullptr) {
        state_.beginFrame();
    } else {
        source_->poll(state_);
    }
    if (onPolled_) {
        onPolled_(state_);
    }
}

} // namespace platform
