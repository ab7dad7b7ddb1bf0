// The drag and click notifications and the game-event handlers of the canvas inputs.
#include "input/ControllerInputsCanvas.h"

#include "game/GameDelegate.h"
#include "input/ControllerInputs.h"

namespace input {

// Turns drag and click notifications into shared state and events, and lets the game's start, win
// and lose events drive the pointer gate's switch. Begin, drag and click notifications consult
// that switch, while the end notification does not. The private events are raised here, and the
// public subscriptions point at them so that others can only subscribe.
platform::PerWorld<platform::Event<>> ControllerInputsCanvas::_onBeginDrag;
platform::PerWorld<platform::Event<>> ControllerInputsCanvas::_onEndDrag;
platform::PerWorld<platform::Event<>> ControllerInputsCanvas::_onClick;
ControllerInputsCanvas::Subscription ControllerInputsCanvas::onBeginDrag{
    &ControllerInputsCanvas::_onBeginDrag};
ControllerInputsCanvas::Subscription ControllerInputsCanvas::onEndDrag{
    &ControllerInputsCanvas::_onEndDrag};
ControllerInputsCanvas::Subscription ControllerInputsCanvas::onClick{
    &ControllerInputsCanvas::_onClick};

void ControllerInputsCanvas::onCreate() {
    GameDelegate::onStart.add(DragFuns::bind(this, &ControllerInputsCanvas::OnGameStart));
    GameDelegate::onWin.add(DragFuns::bind(this, &ControllerInputsCanvas::OnGameWin));
    GameDelegate::onLose.add(DragFuns::bind(this, &ControllerInputsCanvas::OnGameLose));
}

void ControllerInputsCanvas::onTeardown() {
    // The callbacks are bound anew here, so removal relies on the same object and method giving an
    // equal callback. Each add in onCreate needs its matching remove.
    GameDelegate::onStart.remove(DragFuns::bind(this, &ControllerInputsCanvas::OnGameStart));
    GameDelegate::onWin.remove(DragFuns::bind(this, &ControllerInputsCanvas::OnGameWin));
    GameDelegate::onLose.remove(DragFuns::bind(this, &ControllerInputsCanvas::OnGameLose));
}

void ControllerInputsCanvas::receiveBeginDrag(const platform::PointerEventData& data) {
    if (!ControllerInputs::enableInputs()) {
        return;
    }
    // Raised before the state changes, so a handler still reads isDraging as false and does not
    // yet see the new start position.
    MakeBeginDrag();
    _isDraging = true;
    _deltaDragging = platform::Vec2(0.0f);
    _initDraingPosition = data.position;
}

void ControllerInputsCanvas::receiveDrag(const platform::PointerEventData& data) {
    if (ControllerInputs::enableInputs()) {
        // Measured from the start, not summed from deltas: a drag begun at (100, 50) and now at
        // (130, 40) gives (30, -10).
        _vectorDraging = data.position - _initDraingPosition;
        _deltaDragging = data.delta;
    } else {
        // Inputs went off during the drag. The vector and start position keep their last values
        // until the end notification clears them.
        _deltaDragging = platform::Vec2(0.0f);
        _isDraging = false;
    }
}

void ControllerInputsCanvas::receiveEndDrag(const platform::PointerEventData&) {
    // Raised before the reset, so handlers can still read the final vector and start position.
    MakeEndDrag();
    _isDraging = false;
    _deltaDragging = platform::Vec2(0.0f);
    _initDraingPosition = platform::Vec2(0.0f);
    _vectorDraging = platform::Vec2(0.0f);
}

void ControllerInputsCanvas::receiveClick(const platform::PointerEventData&) {
    if (ControllerInputs::enableInputs()) {
        MakeClick();
    }
}

void ControllerInputsCanvas::AllowInputs(bool enableInputs) {
    ControllerInputs::setEnableInputs(enableInputs);
}

void ControllerInputsCanvas::MakeBeginDrag() {
    _onBeginDrag->raise();
}

void ControllerInputsCanvas::MakeEndDrag() {
    _onEndDrag->raise();
}

void ControllerInputsCanvas::MakeClick() {
    _onClick->raise();
}

} // namespace input
