// Advancing game time and the fixed-step accumulator.
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void Time::beginFrame(double realDelta) {
    realDelta_ = realDelta;
    realDelta = std::max(0.0, realDelta);
    unscaledDelta_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    double clamped = std::min(realDelta, static_cast<double>(kMaxFrameTime));
    delta_ = static_cast<float>(clamped * timeScale_ * runSpeed_);
    time_ += static_cast<double>(delta_);
    accumulator_ += static_cast<double>(delta_);
    ++frameCount_;
}

bool Time::beginFixedStep() {
    // A small tolerance so 1/60 s frames give steps on the expected frames.
    if (fixedStep_ <= 0.0f || accumulator_ + 1e-7 < fixedStep_) {
        return false;
    }
    accumulator_ -= fixedStep_;
    inFixedStep_ = true;
    return true;
}

} // namespace platform
