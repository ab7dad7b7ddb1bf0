// The game's window: an SDL2 window, portrait by default, resizable and
// high-DPI aware, with an OpenGL ES 3.0 context made current on this thread
// (vsync on). Its event pump decodes each SDL event once into a WindowEvent
// and feeds the world before each frame: the window's pointer (mouse and first
// finger), the keyboard (Esc, back, F3), the app's activity (focus, minimised,
// background) and the screen's size in drawable pixels. F11 or Alt+Enter
// toggles fullscreen; closing the window ends the run. SDL stays inside.
#pragma once

#include "platform/core/Types.h"
#include "platform/input/WindowEvent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioDevice;
class RenderBackend;

class World;

class Window {
public:
    struct Options {
        // Window points (the drawable may have more pixels on a dense display).
        int width = 540;
        int height = 960;
        std::string title = "Tidelines";
        bool vsync = true;
    };

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with its GL ES 3.0 context current. When GLX offers no
    // ES 3.0 context it tries again through EGL. False, with error() saying
    // why, when neither works (no display, no GL ES 3.0).
    bool open(const Options& options);
    // Destroys the context and the window (safe when not open). SDL's video
    // and the GL library it loaded stay up until the process ends: the GL
    // driver, unloaded, would leave its allocations unreachable, and a window
    // opened again needs them anyway.
    void close();
    bool isOpen() const;
    const std::string& error() const { return error_; }
    // The window system's number for this window (0 when not open), as its
    // events carry it.
    std::uint32_t id() const;

    // Handles every waiting event, then writes the drawable size into the
    // world's screen. Answers false once the window has been closed.
    bool pumpEvents(World& world);
    // One decoded event, as pumpEvents hands it to the world's readers.
    void handleEvent(World& world, const WindowEvent& event);
    bool closed() const { return closed_; }
    // Sleeps until an event arrives or the seconds are over (the event stays queued).
    void waitForEvents(double seconds);

    void setFullscreen(bool on);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    // The drawable in pixels (0 x 0 while minimised on some systems).
    Vec2 drawableSize() const;
    // The window in the window system's points.
    Vec2 size() const;
    // Sets the window's size in points (as a player dragging its edge does).
    void resize(int width, int height);
    void swap();
    // A GLES 3.0 back end drawing into this window's context (null when it is not open).
    std::unique_ptr<RenderBackend> backend() const;
    // SDL2's audio device, for Audio::openDevice (it opens on its own thread).
    std::unique_ptr<AudioDevice> audioDevice() const;

private:
    // The SDL window and its context.
    struct Impl;

    bool tryOpen(const Options& options, bool forceEgl);
    void applyScreenSize(World& world) const;
    // After a failed try: the next one loads the library its own way.
    void dropGlLibrary();

    std::unique_ptr<Impl> impl_;
    bool videoStarted_ = false;
    bool glLoaded_ = false;
    bool closed_ = false;
    std::string error_;
};

} // namespace platform
