// The SDL window and its events.
#include "platform/app/Window.h"

#include "SdlAudioDevice.h"
#include "SdlEvents.h"
#include "platform/app/AppActivity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlPointer.h"
#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <cstring>
#include <optional>

namespace platform {

namespace {

// The context's version string, through SDL so that this file needs no GL headers.
std::string contextVersion() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlVersion = 0x1F02;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get == nullptr) {
        return {};
    }
    // glGetString answers null without a current context; tryOpen calls this right after
    // SDL_GL_CreateContext, which makes the new context current.
    const unsigned char* v = get(kGlVersion);
    return v == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(v));
}

// rfind from position 0 can match only at the start: "OpenGL ES 3.2 Mesa" passes, while "OpenGL ES
// 2.0", a desktop "4.6.0" and the empty string fail.
bool isGles3(const std::string& version) {
    return version.rfind("OpenGL ES 3", 0) == 0;
}

} // namespace

// After tryOpen either both pointers are set or both are null, because each failure past the
// window's creation goes through dropGlLibrary. That is why isOpen can test the window alone.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    close();
}

bool Window::isOpen() const {
    return impl_->window != nullptr;
}

// 0 stands for no window, as SDL gives no window that id.
std::uint32_t Window::id() const {
    return impl_->window != nullptr ? SDL_GetWindowID(impl_->window) : 0;
}

void Window::resize(int width, int height) {
    if (impl_->window != nullptr) {
        SDL_SetWindowSize(impl_->window, width, height);
    }
}

// Tries the default GL path first, then EGL, and keeps the first that yields a GL ES 3 context. An
// open window is closed first, and closed_ is reset so that pumpEvents does not report the
// previous window's end.
bool Window::open(const Options& options) {
    close();
    closed_ = false;
    // The back key arrives as a key instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A click that focuses the window is a click, as a tap on a phone is.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Fingers stay fingers and the mouse stays the mouse: SdlPointer joins them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::string firstError;
    for (bool forceEgl : {false, true}) {
        if (tryOpen(options, forceEgl)) {
            if (forceEgl) {
                Log::info("window: GL ES 3.0 through EGL ({})", firstError);
            }
            return true;
        }
        if (firstError.empty()) {
            firstError = error_;
        }
    }
    // Two different errors are joined, as in "A; through EGL: B". The same error from both
    // attempts, such as a missing display, is told once.
    error_ = firstError == error_ ? error_ : firstError + "; through EGL: " + error_;
    return false;
}

bool Window::tryOpen(const Options& options, bool forceEgl) {
    // Written on both attempts, so a "1" left by an earlier open does not carry over into the
    // default attempt.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl ? "1" : "0");
    // The video subsystem is started once and stays up for the second attempt and for later opens.
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot start the video: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
    }
    // Without a display SDL falls back to drivers that show nothing: a window
    // there could be neither seen nor closed. Only an explicit choice gets one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error_ = "no display to show a window on (SDL found only its \"" + driver +
                 "\" video driver; is $DISPLAY or $WAYLAND_DISPLAY set?)";
        return false;
    }
    // Loaded here and kept until the process ends (see close()).
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error_ = std::string("cannot load the GL library: ") + SDL_GetError();
        return false;
    }
    glLoaded_ = true;
    // Attributes are global to SDL and must be set before the window is created, since they choose
    // its pixel format. The reset drops values left from elsewhere.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (impl_->window == nullptr) {
        error_ = std::string("cannot create the window: ") + SDL_GetError();
        dropGlLibrary();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->context == nullptr) {
        error_ = std::string("cannot create a GL ES 3.0 context: ") + SDL_GetError();
        dropGlLibrary();
        return false;
    }
    // A driver may hand out another context than the one asked for, so the version string decides.
    const std::string version = contextVersion();
    if (!isGles3(version)) {
        error_ =
            "the context is not GL ES 3.0 (" + (version.empty() ? "no version" : version) + ")";
        dropGlLibrary();
        return false;
    }
    // Vsync is a wish: a refusal is logged and the window still opens. A failure to turn it off is
    // passed over silently.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::info("window: no vsync ({})", SDL_GetError());
    }
    Log::info("window: {} x {} points, {}", options.width, options.height, version);
    error_.clear();
    return true;
}

// The context goes before the window it was made for. Pointers are nulled, so a second call does
// nothing; the GL library stays loaded.
void Window::close() {
    if (impl_->context != nullptr) {
        SDL_GL_DeleteContext(impl_->context);
        impl_->context = nullptr;
    }
    if (impl_->window != nullptr) {
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
}

// Used when an attempt fails after the library was loaded: unloading lets the EGL attempt load
// afresh. The window and context must be gone first, as they depend on the library.
void Window::dropGlLibrary() {
    close();
    if (glLoaded_) {
        SDL_GL_UnloadLibrary();
        glLoaded_ = false;
    }
}

// Empties SDL's queue once per frame, even after a close event, then refreshes the screen size
// whether or not a resize came. Once closed, it answers false until the next open().
bool Window::pumpEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        // The window's own keys: fullscreen.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
            (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
             ((e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
               e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
              (e.key.keysym.mod & KMOD_ALT) != 0))) {
            // Only the first press counts, or holding the key would flip the mode over and over.
            // The press is consumed here and does not reach the game.
            toggleFullscreen();
            continue;
        }
        if (const std::optional<WindowEvent> event = decodeSdlEvent(e, impl_->window)) {
            handleEvent(world, *event);
        }
    }
    applyScreenSize(world);
    return !closed_;
}

void Window::handleEvent(World& world, const WindowEvent& event) {
    if (event.kind == WindowEvent::Kind::Closed) {
        closed_ = true;
        return;
    }
    // Only an SdlPointer takes window events; with another source, or none, the cast gives null
    // and the pointer step is skipped.
    if (auto* pointer = dynamic_cast<SdlPointer*>(world.system<Pointer>().source())) {
        pointer->handleEvent(event);
    }
    world.system<Keyboard>().handleEvent(event);
    world.system<AppActivity>().handleEvent(event);
}

// The world's screen is measured in drawable pixels, not in the points that size() gives.
void Window::applyScreenSize(World& world) const {
    const Vec2 size = drawableSize();
    // Minimised windows report nothing usable: keep the last size.
    if (size.x >= 1.0f && size.y >= 1.0f) {
        world.screen().width = static_cast<int>(size.x);
        world.screen().height = static_cast<int>(size.y);
    }
}

void Window::setFullscreen(bool on) {
    // Asking for the present state does nothing, which spares a needless mode switch.
    if (impl_->window == nullptr || on == fullscreen()) {
        return;
    }
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning("window: cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
    }
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test also catches
// the desktop mode that setFullscreen uses.
bool Window::fullscreen() const {
    return impl_->window != nullptr &&
           (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2 Window::drawableSize() const {
    if (impl_->window == nullptr) {
        return Vec2(0.0f);
    }
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

Vec2 Window::size() const {
    if (impl_->window == nullptr) {
        return Vec2(0.0f);
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

// Sleeps until an event comes or the time is up. The null pointer leaves the event in the queue
// for the next pumpEvents.
void Window::waitForEvents(double seconds) {
    const int ms = static_cast<int>(seconds * 1000.0);
    // A slow frame leaves a negative rest: 0.1015 s spent of 0.1 gives -1 ms, which SDL would take
    // as waiting without limit. Less than one millisecond truncates to 0 and skips the wait too.
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

std::unique_ptr<RenderBackend> Window::backend() const {
    if (impl_->context == nullptr) {
        return nullptr;
    }
    // GL calls go to the thread's current context, so it is made current before the backend is
    // built.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    return RenderBackend::gles();
}

void Window::swap() {
    if (impl_->window != nullptr) {
        SDL_GL_SwapWindow(impl_->window);
    }
}

// The device is handed over unopened and belongs to the caller; it uses nothing of this window, so
// it can be had without one open.
std::unique_ptr<AudioDevice> Window::audioDevice() const {
    return std::make_unique<SdlAudioDevice>();
}

} // namespace platform
