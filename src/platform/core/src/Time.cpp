// Advancing game time and the fixed-step accumulator.
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Keeps the unscaled times in a float's range (a suspended machine's frame
// may be long, never this long).
constexpr double kMaxRealFrameTime = 1e6;
} // namespace

void Time::beginFrame(double realDelta) {
    realDelta_ = realDelta;
    realDelta = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0, kMaxRealFrameTime) : 0.0;
    unscaledDelta_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double clamped = std::min(realDelta, static_cast<double>(kMaxFrameTime));
    delta_ = static_cast<float>(clamped * timeScale_ * runSpeed_);
    time_ += static_cast<double>(delta_);
    accumulator_ += static_cast<double>(delta_);
    stepsThisFrame_ = 0;
    ++frameCount_;
}

bool Time::beginFixedStep() {
    // A small tolerance so 1/60 s frames give steps on the expected frames.
    if (fixedStep_ <= 0.0f || accumulator_ + 1e-7 < fixedStep_) {
        return false;
    }
    if (stepsThisFrame_ >= kMaxFixedStepsPerFrame) {
        // Physics does not catch up with time it had no steps for: keeping the
        // rest would make every later frame run the most steps too.
        accumulator_ = std::fmod(accumulator_, static_cast<double>(fixedStep_));
        return false;
    }
    accumulator_ -= fixedStep_;
    ++stepsThisFrame_;
    inFixedStep_ = true;
    return true;
}

} // namespace platform
