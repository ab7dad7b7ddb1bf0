// SDL's mouse, touch, window, app and key events as window events.
#include "SdlEvents.h"

namespace platform {

namespace {

// Turns one SDL event into at most one WindowEvent. decodeSdlEvent picks by type and passes
// window, key and touch events to the helpers, which build on at and of; an empty optional means
// the event is dropped. Nothing is kept between calls, so the result depends only on the event
// and, for window events, on the window's id and current size.
WindowEvent at(WindowEvent::Kind kind, float x, float y) {
    WindowEvent e;
    e.kind = kind;
    e.position = Vec2(x, y);
    return e;
}

WindowEvent of(WindowEvent::Kind kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

// SDL gives touch positions as fractions of the window, 0 to 1, while mouse events carry window
// coordinates, so a reader has to scale by kind. The finger id ties a press to its later moves and
// release.
WindowEvent finger(WindowEvent::Kind kind, const SDL_TouchFingerEvent& f) {
    WindowEvent e = at(kind, f.x, f.y);
    e.finger = f.fingerId;
    return e;
}

WindowEvent resized(const SDL_WindowEvent& w, SDL_Window* window) {
    WindowEvent e = of(WindowEvent::Kind::Resized);
    if (window == nullptr) {
        e.windowSize = e.pixelSize = Vec2(static_cast<float>(w.data1), static_cast<float>(w.data2));
        return e;
    }
    // Both sizes are asked of the window, as the event holds no pixel size. Where the drawable has
    // twice the density, an 800 x 600 window gives 1600 x 1200 pixels.
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    // With no usable drawable size, one pixel per point is assumed.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        pixelWidth = width;
        pixelHeight = height;
    }
    e.windowSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    e.pixelSize = Vec2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    return e;
}

std::optional<WindowEvent> windowEvent(const SDL_WindowEvent& w, SDL_Window* window) {
    using Kind = WindowEvent::Kind;
    if (window != nullptr && w.windowID != SDL_GetWindowID(window)) {
        return std::nullopt;
    }
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return of(Kind::Closed);
    // One resize can raise both events; each reads the current size, so the second just states it
    // again.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        return resized(w, window);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return of(Kind::FocusGained);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return of(Kind::FocusLost);
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        return of(Kind::Minimised);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        return of(Kind::Restored);
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> keyEvent(const SDL_KeyboardEvent& k) {
    if (k.repeat != 0) {
        return std::nullopt;
    }
    WindowEvent e = of(WindowEvent::Kind::KeyPressed);
    // Scancodes name the key's place on the keyboard, so the layout does not matter.
    switch (k.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
        e.key = Key::Escape;
        return e;
    case SDL_SCANCODE_AC_BACK:
        e.key = Key::Back;
        return e;
    case SDL_SCANCODE_F3:
        e.key = Key::F3;
        return e;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<WindowEvent> decodeSdlEvent(const SDL_Event& e, SDL_Window* window) {
    using Kind = WindowEvent::Kind;
    switch (e.type) {
    case SDL_QUIT:
        return of(Kind::Closed);
    // Touches arrive as fingers too; their mouse copies would press twice.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        return at(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MousePress : Kind::MouseRelease,
                  static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return at(Kind::MouseMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    case SDL_FINGERDOWN:
        return finger(Kind::FingerPress, e.tfinger);
    case SDL_FINGERMOTION:
        return finger(Kind::FingerMove, e.tfinger);
    case SDL_FINGERUP:
        return finger(Kind::FingerRelease, e.tfinger);
    case SDL_WINDOWEVENT:
        return windowEvent(e.window, window);
    // The will and did events share a kind: the flag in AppActivity is set by the first, and the
    // second repeats the value.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        return of(Kind::EnteredBackground);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return of(Kind::EnteredForeground);
    case SDL_KEYDOWN:
        return keyEvent(e.key);
    default:
        return std::nullopt;
    }
}

} // namespace platform
