// The self-destruction timer.
#include "engine/WaitAndDestory.h"

#include "platform/core/World.h"

namespace engine {

// Starts a routine that waits out _timeWaiting and then calls OnDestory, which a derived class can
// override.
void WaitAndDestory::onBegin() {
    startRoutine(DestroyHandle());
}

void WaitAndDestory::OnDestory() {
    world().destroy(&object());
}

platform::Routine WaitAndDestory::DestroyHandle() {
    co_await platform::WaitSeconds{_timeWaiting};
    OnDestory();
}

} // namespace engine
