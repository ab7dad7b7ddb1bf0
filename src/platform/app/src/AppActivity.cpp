// The app's activity, set from the window's events.
#include "platform/app/AppActivity.h"

namespace platform {

// Folds window events into three independent flags: focus, minimised and background. Each flag
// changes only with its own pair of events, so a window can be unfocused and minimised at once,
// and other kinds change nothing.
void AppActivity::handleEvent(const WindowEvent& event) {
    using Kind = WindowEvent::Kind;
    switch (event.kind) {
    case Kind::FocusGained:
        focused_ = true;
        break;
    case Kind::FocusLost:
        focused_ = false;
        break;
    case Kind::Minimised:
        minimised_ = true;
        break;
    case Kind::Restored:
        minimised_ = false;
        break;
    case Kind::EnteredBackground:
        background_ = true;
        break;
    case Kind::EnteredForeground:
        background_ = false;
        break;
    default:
        break;
    }
}

} // namespace platform
