// Runs the world frame after frame: headless with a fixed frame time, or in a window.
#pragma once

#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <chrono>
#include <functional>
#include <string>

namespace platform {

class Window;

class Application {
public:
    struct Options {
        // Frames to run; 0 runs until stop() is called (or the window closes).
        long long frames = 0;
        // Headless frames; a window's first frame too (it has no previous one).
        double frameTime = 1.0 / 60.0;
        // Windowed runs: when set, the last frame is written there as a PNG.
        std::string screenshot;
    };

    Application();

    World& world() { return world_; }
    FrameLoop& loop() { return loop_; }

    // Runs without a window; answers the number of frames run.
    long long runHeadless(const Options& options);
    // Runs in an open window: before each frame its events are handled and
    // the screen takes its drawable size; the frame time is the real time
    // since the last frame; each frame is shown by a swap. Without a pointer
    // source the window's SdlPointer becomes it. Ends when the window is
    // closed, stop() is called or the frames are run; answers the frames run.
    // In the browser the frames are the page's animation frames: this hands
    // the loop to the browser and never returns (the callers' locals stay);
    // the end of the run calls the callback of setWhenEnded instead.
    long long runWindowed(const Options& options, Window& window);
    // Called with the frames run when a windowed run in the browser ends.
    void setWhenEnded(std::function<void(long long)> callback) { whenEnded_ = std::move(callback); }
    // Whether the last windowed run wrote the screenshot it was asked for.
    bool screenshotWritten() const { return screenshotWritten_; }

    // Called after every frame; used by the program to stop on its own conditions.
    void setAfterFrame(std::function<void()> callback) { afterFrame_ = std::move(callback); }
    void stop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

private:
    // A windowed run between its frames.
    struct WindowedRun {
        Options options;
        Window* window = nullptr;
        std::chrono::steady_clock::time_point last{};
        long long ran = 0;
        bool closed = false;
    };

    // One frame of the windowed run; false once the run is over.
    bool windowedFrame();
    // The end of the windowed run (its last picture); answers the frames run.
    long long endWindowed();

    World world_;
    FrameLoop loop_;
    std::function<void()> afterFrame_;
    std::function<void(long long)> whenEnded_;
    WindowedRun windowed_;
    bool stopRequested_ = false;
    bool screenshotWritten_ = false;
};

} // namespace platform
