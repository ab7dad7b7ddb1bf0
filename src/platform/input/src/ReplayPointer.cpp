// Playing back one recorded pointer frame per poll.
#include "platform/input/ReplayPointer.h"

namespace platform {

void ReplayPointer::poll(PointerState& state) {
    state = next_;
}

} // namespace platform
