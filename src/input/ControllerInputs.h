// The pointer gate: the single place that reads the primary pointer button.
// Answers, for this frame, whether the button went down, went up or is held,
// and refuses a press that lands on an element of the gate's canvas (asked
// through its UI raycaster). The switch enableInputs and the queries are
// static, one set for the process; the behaviour only carries the authored
// raycaster and arms the gate when it is created.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

#include <cstdint>
#include <vector>

namespace input {

enum class MouseType : std::int32_t {
    Down = 0, // the primary button went down in this frame
    Up = 1,   // the primary button went up in this frame
    Non = 2,  // the primary button is held down in this frame
};

class ControllerInputs : public platform::Behaviour {
    PLATFORM_COMPONENT(ControllerInputs)
public:
    static bool enableInputs() { return _enableInputs; }
    static void setEnableInputs(bool enable) { _enableInputs = enable; }

    // Arms the gate: inputs on, this behaviour's raycaster becomes the one
    // every UI test asks, and a fresh pointer event record.
    void InitInputs();

    static bool OnMouse(MouseType mouseType, bool ignoreUI);
    static bool OnMouse(bool ignoreUI);
    // The UI elements of the gate's canvas under the pointer; the caller owns the list.
    static std::vector<platform::RaycastResult> GetRaycastResults();
    static bool OnClickUI();

    static platform::GraphicRaycaster* graphicRaycaster() { return _graphicRaycasterShared.get(); }
    // The pointer event record of the most recent UI test.
    static const platform::PointerEventData& pointerEventData() { return _pointerEventData; }

    // Authored: the raycaster of the canvas whose elements block presses.
    platform::Ref<platform::GraphicRaycaster> _graphicRaycaster;

    // Every component of the object exists and is authored: the gate opens.
    void onCreate() override;

private:
    static inline platform::PerWorld<bool> _enableInputs{false};
    static inline platform::PerWorld<platform::Ref<platform::GraphicRaycaster>>
        _graphicRaycasterShared;
    static inline platform::PerWorld<platform::PointerEventData> _pointerEventData;
};

} // namespace input
