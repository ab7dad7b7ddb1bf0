// A UI button: on a click (press and release on it, no drag) it calls its bound
// operations in order, while interactable. Put it beside a graphic (an Image)
// that is a raycast target, or above one: the click bubbles up to it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerClickHandler.h"

namespace platform {

class Button : public Behaviour, public PointerClickHandler {
    PLATFORM_COMPONENT(Button)
public:
    Button() = default;
    Button(const Button& other)
        : Behaviour(other), PointerClickHandler(other), onClick(other.onClick),
          interactable_(other.interactable_) {}

    // The bound operations (authored with Callback::bind, or closures).
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Calls the bound operations when interactable, active and enabled.
    void press();

    // A non-interactable button still takes the click, so it does not reach a parent.
    void onPointerClick(const PointerEventData& data) override;

private:
    bool interactable_ = true;
};

} // namespace platform
