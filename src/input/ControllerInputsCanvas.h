// Canvas drag inputs: the UI event system's drag and click notifications on
// the element that carries this behaviour become shared drag state (static,
// one set for the process, in screen pixels) and three parameterless events.
// It also ties the pointer gate's switch to the game: inputs go on when a game
// starts and off when it is won or lost. The canvas joystick
// (engine::ControllerJoystick) reads the state every frame.
#pragma once

#include "input/CanvasDragReceiver.h"
#include "platform/core/Callback.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Types.h"

namespace input {

class ControllerInputsCanvas : public CanvasDragReceiver {
    PLATFORM_COMPONENT(ControllerInputsCanvas)
public:
    using DragFuns = platform::Callback<>;
    using Subscription = platform::EventSubscription<>;

    // A drag on the element is in progress (set after onBeginDrag, cleared after
    // onEndDrag, and by a drag notification while inputs are off).
    static bool isDraging() { return _isDraging; }
    // The movement of the latest drag notification; zero at the begin and the end.
    static platform::Vec2 deltaDragging() { return _deltaDragging; }
    // The latest drag position minus initDraingPosition; zero after a drag.
    static platform::Vec2 vectorDraging() { return _vectorDraging; }
    // Where the drag began; zero after a drag.
    static platform::Vec2 initDraingPosition() { return _initDraingPosition; }

    // A drag begins while inputs are on.
    static Subscription onBeginDrag;
    // A drag ends, inputs on or off.
    static Subscription onEndDrag;
    // The element is clicked while inputs are on.
    static Subscription onClick;

    // Every component of the object exists: subscribes to the game events.
    void onCreate() override;
    // Removes exactly the game-event handlers it added.
    void onTeardown() override;

protected:
    void receiveBeginDrag(const platform::PointerEventData& data) override;
    void receiveDrag(const platform::PointerEventData& data) override;
    void receiveEndDrag(const platform::PointerEventData& data) override;
    void receiveClick(const platform::PointerEventData& data) override;

private:
    void AllowInputs(bool enableInputs);
    void MakeBeginDrag();
    void MakeEndDrag();
    void MakeClick();
    void OnGameStart() { AllowInputs(true); }
    void OnGameWin() { AllowInputs(false); }
    void OnGameLose() { AllowInputs(false); }

    static inline bool _isDraging = false;
    static inline platform::Vec2 _deltaDragging{0.0f};
    static inline platform::Vec2 _vectorDraging{0.0f};
    static inline platform::Vec2 _initDraingPosition{0.0f};

    static platform::PerWorld<platform::Event<>> _onBeginDrag;
    static platform::PerWorld<platform::Event<>> _onEndDrag;
    static platform::PerWorld<platform::Event<>> _onClick;
};

} // namespace input
