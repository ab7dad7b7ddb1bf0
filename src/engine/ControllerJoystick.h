// The canvas joystick: a base at the canvas drag's start and a handle that
// follows it within a maximum distance, mirroring the static drag state of
// input::ControllerInputsCanvas every frame. It only draws; the base (and
// whatever hangs below it) is shown only while a canvas drag is in progress.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {

class ControllerJoystick : public platform::Behaviour {
    PLATFORM_COMPONENT(ControllerJoystick)
public:
    // --- authored ---
    // The base jumps to the drag's start every frame of a drag; when false it
    // keeps its authored place.
    bool _allowMoveBackJoystick = true;
    platform::Ref<platform::SceneObject> _backJoystick;
    platform::Ref<platform::SceneObject> _handJoystick;
    // The handle's largest distance from the base, in screen pixels.
    float _joystickLenght = 10.0f;

    // Every frame: places the handle, then shows or hides the base.
    void onFrame() override;

private:
    void MovingHand();
    void ActivateHand();
};

} // namespace engine
