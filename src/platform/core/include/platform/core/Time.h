// Frame time, fixed step, time scale, unscaled time and time since start.
// Frame time = min(real frame time, max frame time) x time scale x run speed.
#pragma once

namespace platform {

class Time {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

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
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    void setFixedStep(float step) { fixedStep_ = step; }
    // A factor the program sets for a whole run (--time-scale). It sits on top
    // of the time scale, which the game owns and resets at every level.
    float runSpeed() const { return runSpeed_; }
    void setRunSpeed(float speed) { runSpeed_ = speed < 0.0f ? 0.0f : speed; }

    // Frame loop only.
    void beginFrame(double realDelta);
    bool beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }

private:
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
    bool inFixedStep_ = false;
};

} // namespace platform
