// Whether the app has the player's attention: the window's focus, whether it
// is minimised, and whether the app is in the background (a phone's home
// button or a call). The window's events set it before each frame;
// game code reads it (the pause follows it) and may ask the app to end.
// Headless runs stay focused.
#pragma once

#include "platform/core/System.h"
#include "platform/input/WindowEvent.h"

namespace platform {

class AppActivity : public System {
public:
    explicit AppActivity(World& world) : System(world) {}

    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    bool inBackground() const { return background_; }

    void setFocused(bool focused) { focused_ = focused; }
    void setMinimised(bool minimised) { minimised_ = minimised; }
    void setInBackground(bool background) { background_ = background; }
    // Focus, minimised and background from the window's events.
    void handleEvent(const WindowEvent& event);

    // The game asks the app to end (a quit button): the run stops after
    // the frame in which it was asked.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Something moves on the real clock this frame (a pulsing button on a
    // pause board): a paused or unfocused window keeps its full frame rate.
    void keepDrawing() { keepDrawing_ = true; }
    // Whether it was asked since the last call.
    bool takeKeepDrawing() {
        const bool asked = keepDrawing_;
        keepDrawing_ = false;
        return asked;
    }

private:
    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
    bool quitRequested_ = false;
    bool keepDrawing_ = false;
};

} // namespace platform
