// The delayed action and the removal after it.
#include "engine/WaitAndExecute.h"

#include "platform/core/World.h"

namespace engine {

void WaitAndExecute::onBegin() {
    if (_inStart) {
        startRoutine(WaitAndAction());
    }
}

platform::Routine WaitAndExecute::WaitAndAction() {
    co_await platform::WaitSeconds{_time};
    _action.invoke();
    world().destroy(this);
}

} // namespace engine
