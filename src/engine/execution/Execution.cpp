// The moments of a timed action.
#include "engine/execution/Execution.h"

namespace engine::execution {

void Execution::onCreate() {
    if (_excuteOn == ExcuteOn::AtCreation) {
        OnExecuting();
    }
}

// OnCall matches no branch here or in onCreate, so nothing runs by itself. The delay is a routine,
// so onBegin returns at once.
void Execution::onBegin() {
    if (_excuteOn == ExcuteOn::AtFirstFrame) {
        OnExecuting();
    } else if (_excuteOn == ExcuteOn::WaitAndExcute) {
        startRoutine(WaitAndExcute());
    }
}

platform::Routine Execution::WaitAndExcute() {
    co_await platform::WaitSeconds{_timeWaiting};
    OnExecuting();
}

} // namespace engine::execution
