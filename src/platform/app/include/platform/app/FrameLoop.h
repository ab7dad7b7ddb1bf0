// The frame loop: the one place where the order of a frame is written.
#pragma once

#include <functional>

namespace platform {

class World;

class FrameLoop {
public:
    // The steps of a frame, in the order they run (src/platform/app/README.md).
    enum class Step {
        Time,
        InputPoll,
        FixedStepHooks,
        PhysicsStep,
        PhysicsEvents,
        UiEvents,
        PendingBegins,
        Frame,
        SceneLoads,
        Routines,
        Crowd,
        LateFrame,
        DrawDebug,
        OverlayGui,
        Draw,
        Sound,
        Destruction,
    };

    explicit FrameLoop(World& world) : world_(world) {}

    // Runs one frame that took realDelta seconds of real time.
    void runFrame(double realDelta);

    // Told as each step begins (a tool or test that traces frames); none by default.
    // The physics steps are told only with a physics world, the crowd only with a
    // navigation mesh, the sound only with an audio system.
    void setTrace(std::function<void(Step)> trace);

private:
    World& world_;
    std::function<void(Step)> trace_;
};

} // namespace platform
