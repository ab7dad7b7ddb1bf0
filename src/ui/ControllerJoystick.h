// The screen joystick: a base shown where a screen drag began and a handle
// that follows the pointer within a maximum distance, driven by the screen
// inputs' drag events. It also publishes the drag as a static movement vector
// on the horizontal world plane (screen x on world x, screen y on world z),
// scaled by the screen height. Base and handle sit on a UI layer whose
// positions are screen pixels.
#pragma once

#include "input/ControllerInputs3D.h"
#include "input/DragingData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

namespace ui {

class ControllerJoystick : public platform::Behaviour {
    PLATFORM_COMPONENT(ControllerJoystick)
public:
    // The current drag as (d.x / H x 10, 0, d.y / H x 10), d the drag clamped to
    // _maxLenght pixels and H the screen height; zero when no drag is in progress.
    // The last joystick to handle an event sets it for everyone.
    static platform::Vec3 vector() { return _vector; }

    void OnBeginDrag(input::DragingData data);
    void OnDraging(input::DragingData data);
    void OnEndDrag(input::DragingData data);

    // --- authored ---
    // The handle's largest distance from the base, in screen pixels.
    float _maxLenght = 10.0f;
    // The base; its object is shown from the begin to the end of a screen drag.
    platform::Ref<platform::SceneObject> _back;
    // The handle.
    platform::Ref<platform::SceneObject> _front;
    // Optional: a drag during which these hands hold something (a crate taken
    // at the press) is theirs; the joystick neither moves nor stays shown for it.
    platform::Ref<input::ControllerInputs3D> _hands;

    // Every component of the object exists: subscribes to the screen drag events.
    void onCreate() override;
    // Removes exactly the handlers it added.
    void onTeardown() override;

private:
    static inline platform::Vec3 _vector{0.0f};
    // The current gesture belongs to the hands.
    bool _ignoring = false;
};

} // namespace ui
