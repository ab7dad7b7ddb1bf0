// The frame loop: the one place where the order of a frame is written.
#pragma once

namespace platform {

class World;

class FrameLoop {
public:
    explicit FrameLoop(World& world) : world_(world) {}

    // Runs one frame that took realDelta seconds of real time.
    void runFrame(double realDelta);

private:
    World& world_;
};

} // namespace platform
