// Slot indices of the per-world values.
#include "platform/core/PerWorld.h"

#include <atomic>

namespace platform::detail {

std::size_t newWorldSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace platform::detail
