// Shared fixture of the window tests: a private Xvfb for the test process, a
// real window with its GL ES 3.0 drawing, the authored scenes, and SDL events
// pushed into the window's own queue, so that everything from the event pump
// to the battle runs as it does for a player. Frames run one at a time with a
// fixed 1/60 s, so the tests do not depend on the machine's speed.
#pragma once

#include "XvfbServer.h"

#include "content/FrameOverlay.h"
#include "content/MainScene.h"
#include "content/Scenes.h"
#include "game/FlowFixture.h"
#include "game/GameManager.h"
#include "game/PauseCauses.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlPointer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace windowtest {

using platform::Vec2;
using platform::Vec3;

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = std::make_unique<XvfbServer>(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server_->ok()) << server_->error();
        PauseCauses::clear();
        content::registerScenes(world());
        ASSERT_TRUE(window.open(platform::Window::Options{})) << window.error();
        window.pumpEvents(world());
        ASSERT_TRUE(world().system<platform::Renderer>().start(window.backend()));
        world().system<platform::Pointer>().useSource<platform::SdlPointer>(window.size(),
                                                                            window.drawableSize());
    }
    void TearDown() override {
        world().system<platform::Renderer>().stop();
        window.close();
        PauseCauses::clear();
        content::resetMainAssets();
    }

    platform::World& world() { return app.world(); }

    // Runs n frames through the window: events pumped, drawn, swapped.
    void frames(int n, const std::string& screenshot = {}) {
        for (int i = 0; i < n; ++i) {
            platform::Application::Options o;
            o.frames = 1;
            if (i == n - 1) {
                o.screenshot = screenshot;
            }
            app.runWindowed(o, window);
        }
    }
    void frame() { frames(1); }

    // Loads the game scene and runs until its level plays.
    void playMain() {
        world().system<platform::SceneManager>().load("Main");
        for (int i = 0; i < 30 && !GameManager::isPlaying(); ++i) {
            frame();
        }
        ASSERT_TRUE(GameManager::isPlaying());
    }

    // SDL's window coordinates (points, origin top-left) of a screen pixel (origin bottom-left).
    Vec2 windowPointOf(Vec2 pixel) const {
        const Vec2 points = window.size();
        const Vec2 pixels = window.drawableSize();
        return Vec2(pixel.x * points.x / pixels.x, (pixels.y - pixel.y) * points.y / pixels.y);
    }
    Vec2 windowPointOf(Vec3 worldPoint) const {
        const Vec3 s = platform::Camera::main()->worldToScreenPoint(worldPoint);
        return windowPointOf(Vec2(s.x, s.y));
    }

    Uint32 id() const { return window.id(); }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouseButton(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        push(e);
    }
    void mouseMotion(Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        push(e);
    }
    void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id();
        e.window.event = event;
        push(e);
    }
    void key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id();
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.keysym.mod = mod;
        push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
    }
    // A mouse drag over several frames, as a hand makes it: press, moves, release.
    void drag(Vec2 from, Vec2 to, int moveFrames = 10) {
        mouseButton(SDL_MOUSEBUTTONDOWN, from);
        frame();
        for (int i = 1; i <= moveFrames; ++i) {
            mouseMotion(from + (to - from) * (static_cast<float>(i) / moveFrames));
            frame();
        }
        mouseButton(SDL_MOUSEBUTTONUP, to);
        frames(3);
    }
    // Where the window tests leave their pictures: $TIDELINES_WINDOW_SHOTS, else the data folder.
    std::string shotPath(const std::string& name) const {
        const char* dir = std::getenv("TIDELINES_WINDOW_SHOTS");
        return (dir != nullptr && *dir != '\0' ? std::string(dir) : data.path()) + "/" + name;
    }

    static inline std::unique_ptr<XvfbServer> server_;
    flowtest::TempDataDir data;
    platform::Application app;
    platform::Window window;
};

} // namespace windowtest
