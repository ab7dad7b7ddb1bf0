// The window's pointer: SDL mouse and touch events folded into one primary button.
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

SdlPointer::SdlPointer(SDL_Window* window) : SdlPointer() {
    window_ = window;
    refreshSize();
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

void SdlPointer::refreshSize() {
    if (window_ == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    setWindowSize(Vec2(static_cast<float>(w), static_cast<float>(h)),
                  Vec2(static_cast<float>(pw), static_cast<float>(ph)));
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

void SdlPointer::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as fingers too; their mouse copies would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            !mouseDown_) {
            mouseDown_ = true;
            press(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
            mouseDown_ = false;
            release(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
            move(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            press(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            move(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            release(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (window_ != nullptr) {
                refreshSize();
            } else {
                const Vec2 size(static_cast<float>(e.window.data1),
                                static_cast<float>(e.window.data2));
                setWindowSize(size, size);
            }
            break;
        // The system takes the pointer away: its release may never come.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            cancel();
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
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
