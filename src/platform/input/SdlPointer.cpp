// The window's pointer: SDL mouse and touch events folded into one primary button.
#include "platform/input/SdlPointer.h"

namespace platform {

// Folds mouse and touch events into one button and position in bottom-left pixels. handleEvent()
// converts each event's coordinates and updates pending_ through press(), release() or a plain
// move, and poll() hands the result out once per frame. mouseDown_ and fingerDown_ track the two
// devices separately, so the shared button goes up only when both are released.
SdlPointer::SdlPointer(SDL_Window* window) : window_(window) {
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
    // No drawable size reported: take the window's, which makes the scale 1.
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    setWindowSize(Vec2(static_cast<float>(w), static_cast<float>(h)),
                  Vec2(static_cast<float>(pw), static_cast<float>(ph)));
}

// With a 540x960 window and 1080x1920 pixels the scale is 2, so (100, 200) becomes (200, 1920 -
// 400) = (200, 1520).
Vec2 SdlPointer::fromWindow(float x, float y) const {
    const Vec2 scale = pixelSize_ / windowSize_;
    return Vec2(x * scale.x, pixelSize_.y - y * scale.y);
}

// On 1080x1920 pixels, a touch at (0.25, 0.75) becomes (270, 480).
Vec2 SdlPointer::fromTouch(float x, float y) const {
    return Vec2(x * pixelSize_.x, (1.0f - y) * pixelSize_.y);
}

void SdlPointer::press(Vec2 at) {
    // The mouse and the finger share the one button: only the first of them presses.
    if (!pending_.held) {
        pending_.press(at);
    } else {
        pending_.moveTo(at);
    }
}

void SdlPointer::release(Vec2 at) {
    pending_.moveTo(at);
    // The caller clears its own flag first. If the other device is still down, this only moves the
    // pointer.
    if (!mouseDown_ && !fingerDown_) {
        pending_.release();
    }
}

void SdlPointer::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as fingers too; their mouse copies would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            press(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // An up without a down seen here is ignored, so it cannot release the button.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
            mouseDown_ = false;
            release(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // While a finger is down it alone sets the position.
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_) {
            pending_.moveTo(
                fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // Further fingers are ignored while the first is down, and one already resting does not
        // take over when it lifts.
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            press(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            pending_.moveTo(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            release(fromTouch(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESIZED) {
            if (window_ != nullptr) {
                refreshSize();
            } else {
                // Without a window to ask, the event's size serves for both, giving a scale of 1.
                const Vec2 size(static_cast<float>(e.window.data1),
                                static_cast<float>(e.window.data2));
                setWindowSize(size, size);
            }
        }
        break;
    default:
        break;
    }
}

void SdlPointer::poll(PointerState& state) {
    // Copied before beginFrame(), so the caller gets everything gathered since the last poll.
    state = pending_;
    pending_.beginFrame();
}

} // namespace platform
