// Mirroring the canvas drag.
#include "engine/ControllerJoystick.h"

#include "input/ControllerInputsCanvas.h"

#include <glm/geometric.hpp>

namespace engine {

// The hand and base are placed before the base is switched on, so a new drag does not show them
// first at their old position.
void ControllerJoystick::onFrame() {
    MovingHand();
    ActivateHand();
}

void ControllerJoystick::MovingHand() {
    using input::ControllerInputsCanvas;
    if (!ControllerInputsCanvas::isDraging()) {
        return;
    }
    platform::SceneObject* back = _backJoystick.get();
    platform::SceneObject* hand = _handJoystick.get();
    if (back == nullptr || hand == nullptr) {
        return;
    }
    // The base moves first because the hand's position is computed from it below.
    if (_allowMoveBackJoystick) {
        const platform::Vec2 init = ControllerInputsCanvas::initDraingPosition();
        back->transform().setPosition(platform::Vec3(init.x, init.y, 0.0f));
    }
    const platform::Vec2 v = ControllerInputsCanvas::vectorDraging();
    platform::Vec3 d(v.x, v.y, 0.0f);
    const float len = glm::length(d);
    // Shortens the drag to the limit but keeps its direction: (30, 40) has length 50, so a limit
    // of 25 gives (15, 20). The second test rules out a division by zero.
    if (len > _joystickLenght && len > 0.0f) {
        d *= _joystickLenght / len;
    }
    hand->transform().setPosition(back->transform().position() + d);
}

void ControllerJoystick::ActivateHand() {
    if (platform::SceneObject* back = _backJoystick.get()) {
        back->setActive(input::ControllerInputsCanvas::isDraging());
    }
}

} // namespace engine
