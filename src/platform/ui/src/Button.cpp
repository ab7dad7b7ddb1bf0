// The button: a click calls its bound operations.
#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Button::press() {
    if (interactable_ && isActiveAndEnabled()) {
        world().system<UiSystem>().countButtonPress();
        onClick.raise();
    }
}

void Button::onPointerClick(const PointerEventData& data) {
    (void)data;
    press();
}

} // namespace platform
