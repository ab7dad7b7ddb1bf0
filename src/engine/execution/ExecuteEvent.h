// A timed action that invokes an authored event list.
#pragma once

#include "engine/execution/Execution.h"
#include "platform/core/EventList.h"

namespace engine::execution {

class ExecuteEvent : public Execution {
    PLATFORM_COMPONENT(ExecuteEvent)
public:
    // Invokes _onExecute in its authored order; an empty list does nothing.
    void OnExecuting() override;

    // --- authored ---
    platform::EventList _onExecute;
};

} // namespace engine::execution
