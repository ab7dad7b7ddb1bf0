// The plane, the projection of the pointer and the pressed flag.
#include "input/CrossInputs.h"

#include "input/ControllerInputs.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"

namespace input {

// Prepares a static plane from the authored axis and offset, then lets Refresh project the pointer
// onto it and track the button. All results are static, so callers need no instance, but until one
// has been created the point stays at its initial zero.
void CrossInputs::onCreate() {
    _onButton = false;
    const platform::Vec3 up(0.0f, 1.0f, 0.0f);
    const platform::Vec3 forward(0.0f, 0.0f, 1.0f);
    switch (_normalAxis) {
    case NormalAxis::Horizontal:
        _plane = platform::Plane(up, up * _offset);
        _hasPlane = true;
        break;
    case NormalAxis::Vertical:
        _plane = platform::Plane(forward, -(forward * _offset));
        _hasPlane = true;
        break;
    }
}

void CrossInputs::Refresh() {
    RefreshPoint();
    if (ControllerInputs::OnMouse(MouseType::Down, false)) {
        _onButton = true;
    }
    // Tested after the press, so a press and release seen in the same call leave the flag false.
    if (ControllerInputs::OnMouse(MouseType::Up, false)) {
        _onButton = false;
    }
}

void CrossInputs::RefreshPoint() {
    platform::World* world = platform::World::tryCurrent();
    const platform::Camera* cam = platform::Camera::main();
    // Without a plane, world or camera the previous point is kept, so readers get an old position
    // rather than a reset one.
    if (!_hasPlane || world == nullptr || cam == nullptr) {
        return;
    }
    const platform::Vec2 p = world->system<platform::Pointer>().position();
    const platform::Ray ray = cam->screenPointToRay(platform::Vec3(p.x, p.y, 0.0f));
    if (auto enter = _plane.raycast(ray)) {
        _crossPoint = ray.pointAt(*enter);
    }
}

} // namespace input
