// The pointer gate's queries.
#include "input/ControllerInputs.h"

#include "platform/core/World.h"
#include "platform/input/Pointer.h"

namespace input {

namespace {
const platform::Pointer& pointer() {
    return platform::World::current().system<platform::Pointer>();
}
} // namespace

void ControllerInputs::onCreate() {
    InitInputs();
}

void ControllerInputs::InitInputs() {
    _enableInputs = true;
    _graphicRaycasterShared = _graphicRaycaster;
}

bool ControllerInputs::OnMouse(MouseType mouseType, bool ignoreUI) {
    if (!_enableInputs) {
        return false;
    }
    const platform::Pointer& p = pointer();
    switch (mouseType) {
    case MouseType::Non:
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

std::vector<platform::SceneObject*> ControllerInputs::GetRaycastResults() {
    return {};
}

bool ControllerInputs::OnClickUI() {
    return !GetRaycastResults().empty();
}

} // namespace input
