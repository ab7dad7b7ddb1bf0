// Running the frame loop: headless with a fixed frame time, so runs repeat
// exactly, or in a window with the real frame time.
#include "platform/app/Application.h"

#include "platform/app/AppActivity.h"
#include "platform/app/Screenshot.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlPointer.h"
#include "platform/render/Renderer.h"

#include <chrono>

namespace {

// Idle frames come at most this often: enough for what still moves (the
// a moving background, a fading panel), little for a phone's battery.
constexpr double kIdleFrameSeconds = 0.1;

} // namespace

namespace platform {

Application::Application() : loop_(world_) {}

long long Application::runHeadless(const Options& options) {
    long long ran = 0;
    while (!stopRequested_ && (options.frames <= 0 || ran < options.frames)) {
        loop_.runFrame(options.frameTime);
        ++ran;
        if (afterFrame_) {
            afterFrame_();
        }
        if (world_.system<AppActivity>().quitRequested()) {
            stop();
        }
    }
    return ran;
}

long long Application::runWindowed(const Options& options, Window& window) {
    screenshotWritten_ = false;
    auto& pointer = world_.system<Pointer>();
    if (pointer.source() == nullptr) {
        pointer.useSource<SdlPointer>(window.size(), window.drawableSize());
    }
    auto& renderer = world_.system<Renderer>();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    long long ran = 0;
    bool closed = false;
    while (!stopRequested_ && (options.frames <= 0 || ran < options.frames)) {
        if (!window.pumpEvents(world_)) {
            closed = true;
            break;
        }
        const Clock::time_point now = Clock::now();
        const double delta =
            ran == 0 ? options.frameTime : std::chrono::duration<double>(now - last).count();
        last = now;
        loop_.runFrame(delta);
        // Paused or unfocused with nothing moving on the real clock, minimised
        // or in the background: only an event moves the game on, and it wakes the wait.
        AppActivity& activity = world_.system<AppActivity>();
        const bool still =
            !activity.takeKeepDrawing() &&
            (!activity.focused() || world_.time().timeScale() * world_.time().runSpeed() <= 0.0f);
        const bool idle = activity.minimised() || activity.inBackground() || still;
        ++ran;
        if (afterFrame_) {
            afterFrame_();
        }
        if (world_.system<AppActivity>().quitRequested()) {
            stop();
        }
        const bool lastFrame = stopRequested_ || (options.frames > 0 && ran >= options.frames);
        if (lastFrame && !options.screenshot.empty()) {
            screenshotWritten_ = Screenshot::write(renderer, options.screenshot);
        }
        window.swap();
        if (idle && options.frames <= 0) {
            const double spent = std::chrono::duration<double>(Clock::now() - now).count();
            window.waitForEvents(kIdleFrameSeconds - spent);
        }
    }
    // Closed by the player: the frame on screen is gone with its swap, so
    // one more frame is drawn for the picture.
    if (closed && !options.screenshot.empty()) {
        const double delta = ran == 0 ? options.frameTime
                                      : std::chrono::duration<double>(Clock::now() - last).count();
        loop_.runFrame(delta);
        ++ran;
        screenshotWritten_ = Screenshot::write(renderer, options.screenshot);
    }
    return ran;
}

} // namespace platform
