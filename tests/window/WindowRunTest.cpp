// The real window path under a private Xvfb: SDL events pushed into the
// window's queue drive the authored game scene as a player's hand would.
#include "WindowFixture.h"

#include "content/MainCanvas.h"
#include "game/GameCore.h"
#include "game/LineID.h"
#include "game/ShipCounter.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "input/ScreenInputs.h"
#include "management/FrameTimeOverlay.h"
#include "management/MainCanvasManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>

using namespace windowtest;

namespace {

class WindowRunTest : public WindowTest {
protected:
    GameCore& core() { return *world().findFirst<GameCore>(); }
    Vec3 shipPos(int i) {
        return core().ships[static_cast<std::size_t>(i)]->transform().position();
    }
    // Level 1: the player's ship 0 and the gray ship 1.
    void layFirstLine() {
        ASSERT_EQ(StreamData::ship(0)->currType, ShipType::Player);
        drag(windowPointOf(shipPos(0)), windowPointOf(shipPos(1)));
        ASSERT_EQ(StreamData::ship(0)->lines.size(), 1u);
    }
    bool boardShown() {
        for (auto* t : world().findAll<platform::Text>()) {
            if (t->text() == "PAUSED") {
                return true;
            }
        }
        return false;
    }
    bool running() {
        const double before = world().time().time();
        frame();
        return world().time().time() > before;
    }
    std::string caption() { return world().findFirst<management::MainCanvasManager>()->caption(); }
};

TEST_F(WindowRunTest, MouseEventsLayALineBetweenTwoShips) {
    playMain();
    layFirstLine();
    const LineID& line = *StreamData::ship(0)->lines[0];
    EXPECT_EQ(line.startShip, 0);
    EXPECT_EQ(line.endShip, 1);
    EXPECT_FALSE(input::ScreenInputs::_isClickedDown);
}

TEST_F(WindowRunTest, FocusLossPausesAndFocusBackResumesAlsoAfterAnEscPause) {
    playMain();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(boardShown());
    EXPECT_FALSE(running());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(running());

    // Esc, focus lost, focus back, Esc: frozen until the last.
    key(SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_TRUE(boardShown());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_TRUE(boardShown());
    EXPECT_FALSE(running()) << "Esc still holds the pause";
    key(SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(running());
    EXPECT_EQ(world().time().timeScale(), 1.0f);
}

// Paused (here by the lost focus), the window draws at most 10 frames a
// second and sleeps between them; an event wakes it at once.
TEST_F(WindowRunTest, AnIdleWindowDrawsAtMostTenFramesASecond) {
    playMain();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    ASSERT_TRUE(boardShown());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long long frames = 0;
    app.setAfterFrame([&] {
        ++frames;
        if (Clock::now() - start > std::chrono::milliseconds(600)) {
            app.stop();
        }
    });
    platform::Application::Options o; // no frame limit: the clock ends it
    app.runWindowed(o, window);
    app.setAfterFrame(nullptr);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 8) << "frames in 0.6 s while idle";
}

TEST_F(WindowRunTest, APressAndReleaseInOneFrameActAsATap) {
    playMain();
    // On the player's ship: pressed in one frame, released in the next, nothing left under way.
    const Vec2 ship = windowPointOf(shipPos(0));
    mouseButton(SDL_MOUSEBUTTONDOWN, ship);
    mouseButton(SDL_MOUSEBUTTONUP, ship);
    frame();
    EXPECT_TRUE(input::ScreenInputs::_isClickedDown);
    frames(2);
    EXPECT_FALSE(input::ScreenInputs::_isClickedDown);
    EXPECT_FALSE(core().lineStart);

    // On the player's line: the tap cuts it.
    layFirstLine();
    const Vec2 middle = windowPointOf((shipPos(0) + shipPos(1)) * 0.5f);
    mouseButton(SDL_MOUSEBUTTONDOWN, middle);
    mouseButton(SDL_MOUSEBUTTONUP, middle);
    frames(4);
    EXPECT_TRUE(StreamData::ship(0)->lines.empty());
    EXPECT_FALSE(input::ScreenInputs::_isClickedDown);
}

TEST_F(WindowRunTest, AResizeChangesTheCanvasScale) {
    playMain();
    auto* canvas = world()
                       .findFirst<management::MainCanvasManager>()
                       ->object()
                       .getComponent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float before = canvas->scaleFactor();
    EXPECT_FLOAT_EQ(before, window.drawableSize().x / 1080.0f);
    window.resize(720, 1280);
    for (int i = 0; i < 200 && world().screen().width != 720; ++i) {
        SDL_Delay(5);
        frame();
    }
    ASSERT_EQ(world().screen().width, 720);
    EXPECT_EQ(world().screen().height, 1280);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
    EXPECT_NE(canvas->scaleFactor(), before);
    // The pointer follows: a drag at the new size still lays the line.
    layFirstLine();
}

TEST_F(WindowRunTest, AResizeMidBattleKeepsEveryCounterOnItsShip) {
    playMain();
    layFirstLine();
    frames(30);
    for (auto [w, h] : {std::pair{900, 600}, std::pair{400, 900}}) {
        SCOPED_TRACE(w);
        window.resize(w, h);
        for (int i = 0; i < 200 && world().screen().width != w; ++i) {
            SDL_Delay(5);
            frame();
        }
        ASSERT_EQ(world().screen().width, w);
        frames(2);
        const platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        const auto& counters = *StreamData::shipCounters;
        ASSERT_EQ(counters.size(), 2u);
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const Vec3 hull = camera->worldToScreenPoint(shipPos(static_cast<int>(i)));
            const platform::Rect badge =
                counters[i]->object().getComponent<platform::RectTransform>()->screenRect();
            EXPECT_NEAR(badge.center().x, hull.x, 3.0f) << "counter " << i;
            EXPECT_GT(badge.center().y, hull.y) << "counter " << i;
            EXPECT_LT(badge.center().y - hull.y, 0.25f * static_cast<float>(h)) << "counter " << i;
            EXPECT_GE(hull.x, 0.0f);
            EXPECT_LE(hull.x, static_cast<float>(w));
            EXPECT_GE(hull.y, 0.0f);
            EXPECT_LE(hull.y, static_cast<float>(h));
        }
    }
    // The line laid before still plays on.
    EXPECT_EQ(StreamData::ship(0)->lines.size(), 1u);
}

TEST_F(WindowRunTest, F11AndAltEnterToggleFullscreen) {
    playMain();
    key(SDL_SCANCODE_F11);
    frames(2);
    EXPECT_TRUE(window.fullscreen());
    key(SDL_SCANCODE_RETURN, KMOD_LALT);
    frames(2);
    EXPECT_FALSE(window.fullscreen());
    key(SDL_SCANCODE_RETURN);
    frames(2);
    EXPECT_FALSE(window.fullscreen()) << "Enter alone is not a toggle";
}

TEST_F(WindowRunTest, F3ShowsTheFrameFigures) {
    auto& overlay = content::addFrameOverlay(world());
    playMain();
    layFirstLine();
    EXPECT_FALSE(overlay.shown());
    key(SDL_SCANCODE_F3);
    // Long enough for the first waves to be under way and the label rewritten.
    // The label is rewritten every half second from the frame before it, and
    // boats setting out or arriving change the draw calls meanwhile, so any
    // count of those frames fits.
    std::set<int> drawsSeen;
    for (int i = 0; i < 150; ++i) {
        drawsSeen.insert(world().system<platform::Renderer>().stats().drawCalls);
        frame();
    }
    ASSERT_TRUE(overlay.shown());
    const int boats = management::FrameTimeOverlay::boatsInFlight();
    EXPECT_GT(boats, 0);
    const std::string text = overlay._label->text();
    EXPECT_NE(text.find(" fps"), std::string::npos) << text;
    EXPECT_NE(text.find(" ms"), std::string::npos) << text;
    EXPECT_NE(text.find(" draw calls"), std::string::npos) << text;
    EXPECT_NE(text.find(" boats"), std::string::npos) << text;
    std::smatch draws;
    ASSERT_TRUE(std::regex_search(text, draws, std::regex(R"((\d+) draw calls)"))) << text;
    EXPECT_EQ(drawsSeen.count(std::stoi(draws[1].str())), 1u) << text;
    frames(1, shotPath("window-overlay.png"));
    key(SDL_SCANCODE_F3);
    frame();
    EXPECT_FALSE(overlay.shown());
}

TEST_F(WindowRunTest, ClosingTheWindowEndsTheRun) {
    playMain();
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    platform::Application::Options o; // no frame limit: only the close ends it
    EXPECT_EQ(app.runWindowed(o, window), 0);
    EXPECT_TRUE(window.closed());
}

// A person's run of level 1 with the mouse: a line to the gray ship, a pause
// with Esc on the way, the win panel, and next to level 2.
TEST_F(WindowRunTest, LevelOneIsWonWithTheMouseAndNextStartsLevelTwo) {
    playMain();
    EXPECT_EQ(caption(), "LEVEL 01");
    layFirstLine();
    frames(60, shotPath("window-battle.png"));
    key(SDL_SCANCODE_ESCAPE);
    frames(2, shotPath("window-paused.png"));
    EXPECT_TRUE(boardShown());
    const int grayCount = StreamData::ship(1)->count;
    frames(30);
    EXPECT_EQ(StreamData::ship(1)->count, grayCount) << "nothing moves while paused";
    key(SDL_SCANCODE_ESCAPE);
    frame();
    for (int i = 0; i < 60 * 60 && !GameManager::isWin(); ++i) {
        frame();
    }
    ASSERT_TRUE(GameManager::isWin());
    frames(10, shotPath("window-won.png"));
    platform::Button* next = content::findNextButton(world());
    ASSERT_NE(next, nullptr);
    const Vec2 at =
        windowPointOf(next->object().getComponent<platform::RectTransform>()->screenPosition());
    mouseButton(SDL_MOUSEBUTTONDOWN, at);
    mouseButton(SDL_MOUSEBUTTONUP, at);
    frames(3);
    EXPECT_TRUE(GameManager::isPlaying());
    EXPECT_EQ(caption(), "LEVEL 02");
    frames(30, shotPath("window-level2.png"));
    EXPECT_TRUE(std::filesystem::exists(shotPath("window-level2.png")));
}

} // namespace
