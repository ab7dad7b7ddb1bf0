// Esc on a keyboard, the back key on a phone: goes back one screen. Each
// screen places one and binds onBack to what "back" means there (the menu
// asks before quitting, a sandbox or the level map returns to the menu).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"

namespace menu {

class BackKey : public platform::Behaviour {
    PLATFORM_COMPONENT(BackKey)
public:
    // --- authored ---
    platform::Event<> _onBack;
    platform::EventSubscription<> onBack{&_onBack};

    // A press of the key raises onBack (once per press).
    void onFrame() override;
};

} // namespace menu
