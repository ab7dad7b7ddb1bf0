// The pointer gate's queries.
#include "input/ControllerInputs.h"

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/EventSystem.h"

namespace input {

namespace {
// Answers pointer queries from the current world's pointer, behind a shared switch that makes both
// OnMouse forms return false while it is off. InitInputs turns that switch on and publishes the
// raycaster the UI test needs. Where the UI matters, OnMouse goes through OnClickUI to
// GetRaycastResults, which raycasts anew on each call.
const platform::Pointer& pointer() {
    return platform::World::current().system<platform::Pointer>();
}
} // namespace

void ControllerInputs::onCreate() {
    InitInputs();
}

void ControllerInputs::InitInputs() {
    _enableInputs = true;
    // The shared slot holds one raycaster, so the gate initialised last decides which canvas
    // blocks presses.
    _graphicRaycasterShared = _graphicRaycaster;
    _pointerEventData = platform::PointerEventData(platform::EventSystem::current());
}

bool ControllerInputs::OnMouse(MouseType mouseType, bool ignoreUI) {
    if (!_enableInputs) {
        return false;
    }
    const platform::Pointer& p = pointer();
    switch (mouseType) {
    case MouseType::Non:
        // ignoreUI plays no part in held and release, so a gesture begun outside the UI can
        // continue and end over it.
        return p.held();
    case MouseType::Up:
        return p.up();
    case MouseType::Down:
        if (!p.down()) {
            return false;
        }
        return ignoreUI || !OnClickUI();
    }
    return false;
}

bool ControllerInputs::OnMouse(bool ignoreUI) {
    if (!_enableInputs) {
        return false;
    }
    const platform::Pointer& p = pointer();
    if (!p.down() && !p.held() && !p.up()) {
        return false;
    }
    return ignoreUI || !OnClickUI();
}

std::vector<platform::RaycastResult> ControllerInputs::GetRaycastResults() {
    // A fresh record and list every time: the answer is the UI under the
    // pointer now.
    _pointerEventData = platform::PointerEventData(platform::EventSystem::current());
    _pointerEventData->position = pointer().position();
    std::vector<platform::RaycastResult> results;
    // With no raycaster the list stays empty, which OnClickUI reports as no UI under the pointer.
    if (const platform::GraphicRaycaster* raycaster = _graphicRaycasterShared.get()) {
        raycaster->raycast(_pointerEventData, results);
    }
    return results;
}

bool ControllerInputs::OnClickUI() {
    return !GetRaycastResults().empty();
}

} // namespace input
