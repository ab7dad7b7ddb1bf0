// Runs the world frame after frame: headless with a fixed frame time, or in a window.
#pragma once

#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <functional>

namespace platform {

class Application {
public:
    struct Options {
        // Frames to run; 0 runs until stop() is called.
        long long frames = 0;
        double frameTime = 1.0 / 60.0;
    };

    Application();

    World& world() { return world_; }
    FrameLoop& loop() { return loop_; }

    // Runs without a window; answers the number of frames run.
    long long runHeadless(const Options& options);
    // Called after every frame; used by the program to stop on its own conditions.
    void setAfterFrame(std::function<void()> callback) { afterFrame_ = std::move(callback); }
    void stop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

private:
    World world_;
    FrameLoop loop_;
    std::function<void()> afterFrame_;
    bool stopRequested_ = false;
};

} // namespace platform
