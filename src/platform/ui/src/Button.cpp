// The button: a click calls its bound operations.
#include "platform/ui/Button.h"

namespace platform {

void Button::press() {
    if (interactable_ && isActiveAndEnabled()) {
        onClick.raise();
    }
}

void Button::onPointerClick(const PointerEventData& data) {
    (void)data;
    press();
}

} // namespace platform
