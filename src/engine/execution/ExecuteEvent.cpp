// Invoking the authored event.
#include "engine/execution/ExecuteEvent.h"

namespace engine::execution {

void ExecuteEvent::OnExecuting() {
    _onExecute.invoke();
}

} // namespace engine::execution
