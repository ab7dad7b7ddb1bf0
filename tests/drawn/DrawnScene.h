// Fixture of the offscreen drawing tests: a world with its own data folder, an
// offscreen GLES 3.0 context of the headless screen's size with the renderer
// started in it, and pixel statistics over the last drawn frame.
#pragma once

#include "BrowserSkip.h"
#include "content/Levels.h"
#include "content/MainScene.h"
#include "content/Scenes.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Pixels.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace drawn {

// Colour channels from 0 to 1; alpha is left out.
struct Pixel {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// A screen rectangle in pixels, bottom-left origin.
struct Box {
    // The upper ends are exclusive: Box{0, 0, 2, 3} holds 2 * 3 = 6 pixels, and equal ends make it
    // empty.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// A test loads a scene, steps it with frames(), then calls redraw(), which copies the drawn frame
// into pixels_. at(), share() and mean() read that copy, so later steps or changes to the scene
// show up in them only after another redraw().
class DrawnScene : public ::testing::Test {
protected:
    DrawnScene() {
        platform::Log::setQuiet(true);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidelines-drawn-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so dir_ is copied from pattern
        // only afterwards.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        platform::DataDirectory::setOverride(dir_);
        platform::Random::shared().setSeed(5);
        content::resetMainAssets();
        content::registerScenes(world);
    }
    ~DrawnScene() override {
        // The destructor body runs before the members go, so the renderer stops while gl still
        // exists. It also runs when SetUp skipped or failed, so stop() may meet a renderer that
        // was never started.
        world.system<platform::Renderer>().stop();
        content::resetMainAssets();
        platform::DataDirectory::setOverride("");
        platform::Random::shared().unseed();
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(dir_, ignored);
    }

    void SetUp() override {
        SKIP_IN_BROWSER(kNoGlInBrowser);
        // The context comes first because the renderer starts on its backend; a failed assertion
        // here keeps the test body from running.
        ASSERT_TRUE(gl.create(world.screen().width, world.screen().height)) << gl.error();
        ASSERT_TRUE(world.system<platform::Renderer>().start(gl.backend()));
    }

    // A "Main" scene playing one level of these ships.
    void playLevel(const std::vector<content::LevelShip>& ships) {
        content::LevelFile level;
        level.path = "drawn.json";
        level.name = "Drawn";
        level.ships = ships;
        // The lambda holds its own copy of the level, so the builder doesn't depend on this
        // function's local.
        world.system<platform::SceneManager>().add("Drawn", [level](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        world.system<platform::SceneManager>().load("Drawn");
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // A fixed step, whatever the real time taken: 240 frames are 4 seconds of game time.
            loop.runFrame(1.0 / 60.0);
        }
    }

    // Draws the current state again (no game step) and reads the frame back.
    void redraw() {
        world.system<platform::Renderer>().draw();
        readBack();
        width_ = world.screen().width;
        height_ = world.screen().height;
    }

    void readBack() {
        const int w = world.screen().width;
        const int h = world.screen().height;
        // Zeroed first, so a failed read or one of another size leaves a black frame, not the
        // previous one.
        pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        platform::Pixels read;
        if (world.system<platform::Renderer>().readPixels(read) && read.width == w &&
            read.height == h) {
            pixels_.swap(read.rgba);
        }
    }

    Pixel at(int x, int y) const {
        const int w = width_;
        // Rows follow each other, four bytes a pixel: at width 100, x 3 and y 2 give (2 * 100 + 3)
        // * 4 = 812. There is no bounds check, so the pixel must lie within the last redraw().
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                              4;
        return Pixel{pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
    }

    // The share of the box's pixels (clipped to the screen) that pass the test.
    double share(Box box, const std::function<bool(Pixel)>& test) const {
        const int w = width_;
        const int h = height_;
        long hits = 0;
        long total = 0;
        for (int y = std::max(0, box.y0); y < std::min(h, box.y1); ++y) {
            for (int x = std::max(0, box.x0); x < std::min(w, box.x1); ++x) {
                ++total;
                hits += test(at(x, y)) ? 1 : 0;
            }
        }
        // A box wholly off the screen has no pixels and gives 0.0, the same as no hits.
        return total == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(total);
    }

    // Unlike share(), this does not clip, so the box must lie on the screen. An empty box gives
    // black.
    Pixel mean(Box box) const {
        Pixel sum;
        long n = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const Pixel p = at(x, y);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                ++n;
            }
        }
        return n == 0 ? sum : Pixel{sum.r / n, sum.g / n, sum.b / n};
    }

    // The parameter is a point in the scene, not the fixture's world. A main camera must exist, so
    // load a scene first; the depth is dropped.
    static platform::Vec2 screenOf(platform::Vec3 world) {
        const platform::Vec3 s = platform::Camera::main()->worldToScreenPoint(world);
        return platform::Vec2(s.x, s.y);
    }

    static Box around(platform::Vec2 p, int half) {
        // Fractions are cut off: (100.7, 50.2) with half 4 gives x 96 to 104 and y 46 to 54, 64
        // pixels in all.
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        return Box{x - half, y - half, x + half, y + half};
    }

    // The screen rectangle a UI element covers.
    static Box boxOf(const platform::RectTransform& rect) {
        const platform::Rect r = rect.rect();
        const platform::Vec3 a = rect.transform().transformPoint(platform::Vec3(r.x, r.y, 0.0f));
        const platform::Vec3 b =
            rect.transform().transformPoint(platform::Vec3(r.x + r.width, r.y + r.height, 0.0f));
        // Two opposite corners are enough for an upright rectangle; min and max keep the box
        // ordered even if the transform mirrors it.
        return Box{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                   static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
    }

    // Members are destroyed in reverse order, so gl goes before the loop and the world it refers
    // to.
    platform::World world;
    platform::FrameLoop loop{world};
    platform::OffscreenContext gl;

private:
    std::string dir_;
    std::vector<unsigned char> pixels_;
    // The screen size at the last redraw(), zero before the first.
    int width_ = 0;
    int height_ = 0;
};

} // namespace drawn
