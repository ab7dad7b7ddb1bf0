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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Idle frames come at most this often: enough for what still moves (the
// a moving background, a fading panel), little for a phone's battery.
[[maybe_unused]] constexpr double kIdleFrameSeconds = 0.1;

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
    windowed_ = WindowedRun{};
    windowed_.options = options;
    windowed_.window = &window;
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its animation frame (and so also
    // waits while idle); this call does not come back.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<Application*>(self);
            if (!app->windowedFrame()) {
                emscripten_cancel_main_loop();
                const long long ran = app->endWindowed();
                if (app->whenEnded_) {
                    app->whenEnded_(ran);
                }
            }
        },
        this, 0, 1);
#endif
    while (windowedFrame()) {
    }
    return endWindowed();
}

bool Application::windowedFrame() {
    using Clock = std::chrono::steady_clock;
    WindowedRun& w = windowed_;
    const Options& options = w.options;
    if (stopRequested_ || (options.frames > 0 && w.ran >= options.frames)) {
        return false;
    }
    if (!w.window->pumpEvents(world_)) {
        w.closed = true;
        return false;
    }
    const Clock::time_point now = Clock::now();
    const double delta =
        w.ran == 0 ? options.frameTime : std::chrono::duration<double>(now - w.last).count();
    w.last = now;
    loop_.runFrame(delta);
    // Paused or unfocused with nothing moving on the real clock, minimised
    // or in the background: only an event moves the game on, and it wakes the wait.
    AppActivity& activity = world_.system<AppActivity>();
    const bool still =
        !activity.takeKeepDrawing() &&
        (!activity.focused() || world_.time().timeScale() * world_.time().runSpeed() <= 0.0f);
    const bool idle = activity.minimised() || activity.inBackground() || still;
    ++w.ran;
    if (afterFrame_) {
        afterFrame_();
    }
    if (world_.system<AppActivity>().quitRequested()) {
        stop();
    }
    const bool lastFrame = stopRequested_ || (options.frames > 0 && w.ran >= options.frames);
    if (lastFrame && !options.screenshot.empty()) {
        screenshotWritten_ = Screenshot::write(world_.system<Renderer>(), options.screenshot);
    }
    w.window->swap();
#ifndef __EMSCRIPTEN__
    if (idle && options.frames <= 0) {
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        w.window->waitForEvents(kIdleFrameSeconds - spent);
    }
#else
    static_cast<void>(idle);
#endif
    return true;
}

long long Application::endWindowed() {
    using Clock = std::chrono::steady_clock;
    WindowedRun& w = windowed_;
    // Closed by the player: the frame on screen is gone with its swap, so
    // one more frame is drawn for the picture.
    if (w.closed && !w.options.screenshot.empty()) {
        const double delta = w.ran == 0
                                 ? w.options.frameTime
                                 : std::chrono::duration<double>(Clock::now() - w.last).count();
        loop_.runFrame(delta);
        ++w.ran;
        screenshotWritten_ = Screenshot::write(world_.system<Renderer>(), w.options.screenshot);
    }
    w.window = nullptr;
    return w.ran;
}

} // namespace platform
