// The window's pointer: mouse and touch events folded into one primary button.
#include "platform/input/SdlPointer.h"

namespace platform {

namespace {

// Enough for a busy frame of motion events; the queue only grows past it at a
// very low frame rate.
constexpr std::size_t kReservedSteps = 64;

} // namespace

SdlPointer::SdlPointer() {
    steps_.reserve(kReservedSteps);
}

SdlPointer::SdlPointer(Vec2 windowSize, Vec2 pixelSize) : SdlPointer() {
    setWindowSize(windowSize, pixelSize);
}

void SdlPointer::setWindowSize(Vec2 windowSize, Vec2 pixelSize) {
    // A minimised window reports 0; keep the last usable size.
    if (windowSize.x > 0.0f && windowSize.y > 0.0f) {
        windowSize_ = windowSize;
    }
    if (pixelSize.x > 0.0f && pixelSize.y > 0.0f) {
        pixelSize_ = pixelSize;
    }
}

Vec2 SdlPointer::fromWindow(float x, float y) const {
    const Vec2 scale = pixelSize_ / windowSize_;
    return Vec2(x * scale.x, pixelSize_.y - y * scale.y);
}

Vec2 SdlPointer::fromTouch(float x, float y) const {
    return Vec2(x * pixelSize_.x, (1.0f - y) * pixelSize_.y);
}

Vec2 SdlPointer::outside() const {
    return Vec2(pixelSize_.x * 0.5f, -pixelSize_.y);
}

void SdlPointer::move(Vec2 at) {
    // Consecutive moves keep only the last: the queue stays short whatever the event rate.
    if (!steps_.empty() && steps_.back().kind == Kind::Move) {
        steps_.back().at = at;
        return;
    }
    steps_.push_back(Step{Kind::Move, at});
}

void SdlPointer::press(Vec2 at) {
    // The mouse and the finger share the one button: only the first of them presses.
    if (queuedHeld_) {
        move(at);
        return;
    }
    queuedHeld_ = true;
    steps_.push_back(Step{Kind::Press, at});
}

void SdlPointer::release(Vec2 at) {
    if (!queuedHeld_ || mouseDown_ || fingerDown_) {
        move(at);
        return;
    }
    queuedHeld_ = false;
    steps_.push_back(Step{Kind::Release, at});
}

void SdlPointer::cancel() {
    mouseDown_ = false;
    fingerDown_ = false;
    if (!queuedHeld_) {
        return;
    }
    queuedHeld_ = false;
    steps_.push_back(Step{Kind::Cancel, outside()});
}

void SdlPointer::handleEvent(const WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    switch (e.kind) {
    case Kind::MousePress:
        if (!mouseDown_) {
            mouseDown_ = true;
            press(fromWindow(e.position.x, e.position.y));
        }
        break;
    case Kind::MouseRelease:
        if (mouseDown_) {
            mouseDown_ = false;
            release(fromWindow(e.position.x, e.position.y));
        }
        break;
    case Kind::MouseMove:
        if (!fingerDown_) {
            move(fromWindow(e.position.x, e.position.y));
        }
        break;
    case Kind::FingerPress:
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = e.finger;
            press(fromTouch(e.position.x, e.position.y));
        }
        break;
    case Kind::FingerMove:
        if (fingerDown_ && e.finger == finger_) {
            move(fromTouch(e.position.x, e.position.y));
        }
        break;
    case Kind::FingerRelease:
        if (fingerDown_ && e.finger == finger_) {
            fingerDown_ = false;
            release(fromTouch(e.position.x, e.position.y));
        }
        break;
    case Kind::Resized:
        setWindowSize(e.windowSize, e.pixelSize);
        break;
    // The system takes the pointer away: its release may never come.
    case Kind::FocusLost:
    case Kind::Minimised:
    case Kind::EnteredBackground:
        cancel();
        break;
    default:
        break;
    }
}

void SdlPointer::poll(PointerState& state) {
    state.beginFrame();
    std::size_t used = 0;
    while (used < steps_.size()) {
        const Step& s = steps_[used++];
        if (s.kind == Kind::Move) {
            state.moveTo(s.at);
            continue;
        }
        state.moveTo(s.at);
        if (s.kind == Kind::Press) {
            state.press(s.at);
        } else {
            state.release();
            state.cancelled = s.kind == Kind::Cancel;
        }
        // One press or release per frame: the next waits for the next frame.
        break;
    }
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(used));
}

} // namespace platform
