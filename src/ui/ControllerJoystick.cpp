// The screen joystick's drag handlers.
#include "ui/ControllerJoystick.h"

#include "input/ScreenInputs.h"
#include "platform/core/World.h"

#include <glm/geometric.hpp>

namespace ui {

namespace {

using Handler = input::ScreenInputs::Handler;

// Turns screen drags into a handle position and a movement vector shared by the whole program. The
// three handlers are added when the component is created and removed at teardown, and a gesture
// runs through begin, drag and end in that order. Whether the hands own the gesture is carried
// between them in _ignoring, which makes the later steps leave the vector and handle alone.
platform::Vec3 clampLength(platform::Vec3 v, float max) {
    const float len = glm::length(v);
    // With max 10, (30, 40) has length 50 and is scaled by 0.2 to (6, 8). The second test keeps a
    // zero vector out of the division even if max is negative.
    return len > max && len > 0.0f ? v * (max / len) : v;
}

} // namespace

void ControllerJoystick::onCreate() {
    input::ScreenInputs::onBeginDrag.add(Handler::bind(this, &ControllerJoystick::OnBeginDrag));
    input::ScreenInputs::onDraging.add(Handler::bind(this, &ControllerJoystick::OnDraging));
    input::ScreenInputs::onEndDrag.add(Handler::bind(this, &ControllerJoystick::OnEndDrag));
}

void ControllerJoystick::onTeardown() {
    // The events are static and outlast this object, so its handlers have to be taken off here.
    input::ScreenInputs::onBeginDrag.remove(Handler::bind(this, &ControllerJoystick::OnBeginDrag));
    input::ScreenInputs::onDraging.remove(Handler::bind(this, &ControllerJoystick::OnDraging));
    input::ScreenInputs::onEndDrag.remove(Handler::bind(this, &ControllerJoystick::OnEndDrag));
}

void ControllerJoystick::OnBeginDrag(input::DragingData data) {
    const input::ControllerInputs3D* hands = _hands.get();
    _ignoring = hands != nullptr && hands->isDraging();
    if (_ignoring) {
        return;
    }
    if (platform::SceneObject* back = _back.get()) {
        back->setActive(true);
        back->transform().setPosition(data.initPoint);
    }
    if (platform::SceneObject* front = _front.get()) {
        front->transform().setPosition(data.initPoint);
    }
}

void ControllerJoystick::OnDraging(input::DragingData data) {
    // The hands may take the crate in the frame the drag began, after it.
    if (const input::ControllerInputs3D* hands = _hands.get();
        !_ignoring && hands != nullptr && hands->isDraging()) {
        // Stays set until the drag ends, so hands that let go midway do not give the gesture back
        // to the joystick.
        _ignoring = true;
        // Cleared here because OnEndDrag returns early for an ignored gesture and would leave the
        // last vector standing.
        _vector = platform::Vec3(0.0f);
        if (platform::SceneObject* back = _back.get()) {
            back->setActive(false);
        }
    }
    if (_ignoring) {
        return;
    }
    const platform::Vec3 d = clampLength(data.point() - data.initPoint, _maxLenght);
    const auto h = static_cast<float>(world().screen().height);
    // With a screen 1000 pixels high, a clamped drag of (6, 8) gives (0.06, 0, 0.08).
    _vector = platform::Vec3(d.x / h * 10.0f, 0.0f, d.y / h * 10.0f);
    platform::SceneObject* back = _back.get();
    if (platform::SceneObject* front = _front.get(); front != nullptr && back != nullptr) {
        front->transform().setPosition(back->transform().position() + d);
    }
}

void ControllerJoystick::OnEndDrag(input::DragingData) {
    if (_ignoring) {
        _ignoring = false;
        return;
    }
    _vector = platform::Vec3(0.0f);
    if (platform::SceneObject* back = _back.get()) {
        back->setActive(false);
    }
}

} // namespace ui
