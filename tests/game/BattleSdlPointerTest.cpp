// The player's hand through the window's pointer: taps shorter than a frame,
// a second finger, and gestures the system cancels, as the battle sees them.
#include "game/BattleFixture.h"

#include "SdlEvents.h"
#include "platform/input/SdlPointer.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

// An SDL event as the window hands it on: decoded once, then read.
void feed(platform::SdlPointer& pointer, const SDL_Event& e) {
    if (const auto event = platform::decodeSdlEvent(e, nullptr)) {
        pointer.handleEvent(*event);
    }
}

class BattleSdlPointerTest : public BattleTest {
protected:
    void SetUp() override {
        start({{{-8, 0, 0}, ShipType::Player, 5},
               {{8, 0, 0}, ShipType::Gray, 5},
               {{0, 0, 8}, ShipType::Gray, 5}});
        // The window's pointer replaces the script: one window point per pixel.
        sdl = &world.system<platform::Pointer>().useSource<platform::SdlPointer>();
        sdl->setWindowSize({1080, 1920}, {1080, 1920});
    }

    // SDL's window coordinates (origin top-left) of a water point.
    Vec2 windowOf(Vec3 p) {
        const Vec2 s = screenOf(p);
        return Vec2(s.x, 1920.0f - s.y);
    }
    void mouse(Uint32 type, Vec3 at) {
        const Vec2 w = windowOf(at);
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(w.x);
        e.button.y = static_cast<int>(w.y);
        feed(*sdl, e);
    }
    void motion(Vec3 at) {
        const Vec2 w = windowOf(at);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(w.x);
        e.motion.y = static_cast<int>(w.y);
        feed(*sdl, e);
    }
    void finger(Uint32 type, SDL_FingerID id, Vec3 at) {
        const Vec2 w = windowOf(at);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = w.x / 1080.0f;
        e.tfinger.y = w.y / 1920.0f;
        feed(*sdl, e);
    }
    void drag(Vec3 from, Vec3 to) {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        frame();
        for (int i = 1; i <= 8; ++i) {
            motion(from + (to - from) * (static_cast<float>(i) / 8.0f));
            frame();
        }
        mouse(SDL_MOUSEBUTTONUP, to);
        frames(3);
    }
    bool idle() const {
        return !core->lineStart && core->startShip == -1 && !input::ScreenInputs::_isClickedDown &&
               !input::ScreenInputs::isDraging();
    }

    platform::SdlPointer* sdl = nullptr;
};

TEST_F(BattleSdlPointerTest, ATapOnAShipInsideOneFrameLeavesNoDrawingForALaterDrag) {
    mouse(SDL_MOUSEBUTTONDOWN, shipPos(0));
    mouse(SDL_MOUSEBUTTONUP, shipPos(0));
    frame();
    EXPECT_TRUE(input::ScreenInputs::_isClickedDown) << "the press is seen in its own frame";
    EXPECT_TRUE(core->lineStart);
    frames(2);
    EXPECT_TRUE(idle()) << "the release in the next frame ends the drawing";

    // A drag that starts on open water cuts; it must not finish the tap's drawing.
    drag(Vec3(0, 0, -6), shipPos(1));
    EXPECT_TRUE(ship(0).lines.empty());
    EXPECT_TRUE(idle());
}

TEST_F(BattleSdlPointerTest, ADragInsideOneFrameStartsWhereThePressWas) {
    // Press on the player's ship, move to the gray one and release before a frame runs.
    mouse(SDL_MOUSEBUTTONDOWN, shipPos(0));
    motion(Vec3(0, 0, 0));
    motion(shipPos(1));
    mouse(SDL_MOUSEBUTTONUP, shipPos(1));
    frames(4);
    // The press frame found the ship; the release came a frame later, at the
    // gray ship, with no frame between to snap the preview: nothing is laid.
    EXPECT_TRUE(idle());
    EXPECT_TRUE(ship(0).lines.empty());
    // A slower drag to the same ship lays the line.
    drag(shipPos(0), shipPos(1));
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->endShip, 1);
}

TEST_F(BattleSdlPointerTest, ASecondFingerIsIgnoredWhileTheFirstDraws) {
    finger(SDL_FINGERDOWN, 1, shipPos(0));
    frame();
    ASSERT_TRUE(core->lineStart);
    finger(SDL_FINGERDOWN, 2, shipPos(2));
    frame();
    for (int i = 1; i <= 6; ++i) {
        finger(SDL_FINGERMOTION, 1, shipPos(0) + (shipPos(1) - shipPos(0)) * (i / 6.0f));
        finger(SDL_FINGERMOTION, 2, shipPos(2) + Vec3(0, 0, -static_cast<float>(i)));
        frame();
    }
    finger(SDL_FINGERUP, 2, shipPos(2));
    frame();
    EXPECT_TRUE(core->lineStart) << "the second finger's release ends nothing";
    EXPECT_EQ(core->endShip, 1);
    finger(SDL_FINGERUP, 1, shipPos(1));
    frames(2);
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->endShip, 1);
}

TEST_F(BattleSdlPointerTest, ACancelledDrawingLaysNothingEvenWhenSnapped) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    for (const Case& c : {Case{"focus lost", focus}, Case{"background", background}}) {
        SCOPED_TRACE(c.name);
        mouse(SDL_MOUSEBUTTONDOWN, shipPos(0));
        frame();
        for (int i = 1; i <= 6; ++i) {
            motion(shipPos(0) + (shipPos(1) - shipPos(0)) * (i / 6.0f));
            frame();
        }
        ASSERT_TRUE(core->lineSnap);
        ASSERT_TRUE(core->canMakeLine);
        feed(*sdl, c.event);
        frames(2);
        EXPECT_TRUE(idle());
        EXPECT_TRUE(ship(0).lines.empty());
        // The mouse's own release, arriving later, does nothing more.
        mouse(SDL_MOUSEBUTTONUP, shipPos(1));
        frames(2);
        EXPECT_TRUE(ship(0).lines.empty());
    }
}

} // namespace
