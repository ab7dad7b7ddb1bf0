// Frame time, fixed step, time scale, unscaled time and time since start.
// Frame time = min(real frame time, max frame time) x time scale x run speed.
// Whatever it is given (NaN, infinities, huge factors), a frame's time stays
// finite and bounded and a frame runs a bounded number of fixed steps, so no
// input can keep the frame loop in one frame.
#pragma once

namespace platform {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    // The time scale and the run speed are each held in [0, kMaxScale]; NaN counts as 0.
    static constexpr float kMaxScale = 1000.0f;
    // The longest frame (1/3 s) at a hundred times the speed needs 1667 steps;
    // game time beyond this many steps in one frame is dropped from the physics
    // rather than stalling the frame.
    static constexpr int kMaxFixedStepsPerFrame = 2000;

    // Game seconds of this frame; the fixed step while physics steps run.
    float delta() const { return inFixedStep_ ? fixedStep_ : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    // This frame's real time exactly as the frame loop was given it (a
    // replay gives it back to repeat the frame).
    double realDelta() const { return realDelta_; }
    float fixedStep() const { return fixedStep_; }
    // Game seconds since start (sum of scaled frame times).
    double time() const { return time_; }
    // Real seconds since start (sum of unclamped, unscaled frame times).
    double unscaledTime() const { return unscaledTime_; }
    double sinceStart() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = bounded(scale); }
    // A step that is not a positive number means no fixed steps.
    void setFixedStep(float step) { fixedStep_ = step > 0.0f ? step : 0.0f; }
    // A factor the program sets for a whole run (--time-scale). It sits on top
    // of the time scale, which the game owns and resets at every level.
    float runSpeed() const { return runSpeed_; }
    void setRunSpeed(float speed) { runSpeed_ = bounded(speed); }

    // Frame loop only. A real frame time that is not a finite number counts as
    // no time at all, a negative one as zero, one above 10^6 s as 10^6 s.
    void beginFrame(double realDelta);
    bool beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }

private:
    static float bounded(float factor) {
        // Written so that NaN, failing every comparison, ends at 0.
        return factor > 0.0f ? (factor < kMaxScale ? factor : kMaxScale) : 0.0f;
    }

    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    double realDelta_ = 0.0;
    float fixedStep_ = kFixedStep;
    float timeScale_ = 1.0f;
    float runSpeed_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    long long frameCount_ = 0;
    int stepsThisFrame_ = 0;
    bool inFixedStep_ = false;
};

} // namespace platform
