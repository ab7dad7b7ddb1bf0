// The window's pointer fed with hand-made SDL events, decoded as the window
// decodes them: coordinate conversion to
// bottom-left screen pixels, clicks shorter than a frame latched over two
// frames, the first finger only, the mouse copies of touches ignored, and
// gestures the system cancels.
#include "platform/input/SdlPointer.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// An SDL event as the window hands it on: decoded once, then read.
void feed(platform::SdlPointer& pointer, const SDL_Event& e) {
    // An event the decoder drops never reaches the pointer, so these tests check the two together.
    if (const auto event = platform::decodeSdlEvent(e, nullptr)) {
        pointer.handleEvent(*event);
    }
}

// Coordinates are window points counted from the top left, as SDL gives them. A which of 0 stands
// for a real mouse here, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives a finger's position as fractions of the window from 0 to 1, with y growing downwards,
// so no window size is needed here.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlPointerTest : public ::testing::Test {
protected:
    // Two pixels to a point in both directions. The tests of this fixture take their expected
    // numbers from that factor.
    SdlPointerTest() { source.setWindowSize({540, 960}, {1080, 1920}); }
    // Each call is a whole frame: it polls once and so uses up one press or release that is
    // waiting. To check several things about a frame, keep the returned copy and do not call
    // again.
    PointerState frame() {
        source.poll(state);
        return state;
    }
    SdlPointer source;
    PointerState state;
};

TEST_F(SdlPointerTest, WindowCoordinatesBecomeBottomLeftPixels) {
    // A window of 540 x 960 points drawn at 1080 x 1920 pixels.
    const Vec2 topLeft = source.fromWindow(0, 0);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1920.0f);
    // x is 100 * 2 = 200. y is measured from the other edge: (960 - 900) * 2 = 120.
    const Vec2 p = source.fromWindow(100, 900);
    EXPECT_FLOAT_EQ(p.x, 200.0f);
    EXPECT_FLOAT_EQ(p.y, 120.0f);
    // Fractions go straight to pixels: 0.25 * 1080 = 270, and (1 - 0.75) * 1920 = 480.
    const Vec2 t = source.fromTouch(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(t.x, 270.0f);
    EXPECT_FLOAT_EQ(t.y, 480.0f);
}

SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// What one frame shows: the transitions, the button and the position.
struct Seen {
    bool down;
    bool up;
    // Already true in the frame of the press and already false in the frame of the release.
    bool held;
    Vec2 at;
};

// Polls once per entry and feeds nothing in between, so whatever shows after the first frame comes
// from events the pointer has kept back. The same state is passed on from poll to poll. For
// gestures that end normally: no frame may be marked as cancelled.
void expectFrames(SdlPointer& source, const std::vector<Seen>& frames) {
    PointerState state;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        source.poll(state);
        EXPECT_EQ(state.down, frames[i].down);
        EXPECT_EQ(state.up, frames[i].up);
        EXPECT_EQ(state.held, frames[i].held);
        EXPECT_FLOAT_EQ(state.position.x, frames[i].at.x);
        EXPECT_FLOAT_EQ(state.position.y, frames[i].at.y);
        EXPECT_FALSE(state.cancelled);
    }
}

// Events that arrive between two frames are spread so that each frame holds
// at most one press or release, with the moves that came before it.
TEST_F(SdlPointerTest, PressesAndReleasesInsideOneFrameAreLatchedOverTheNextFrames) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<Seen> frames;
    };
    // Window points are half the pixels; y is flipped.
    const Vec2 a(20, 1900);
    // From the window point (100, 110): 100 * 2 = 200 and (960 - 110) * 2 = 1700. The point a
    // comes from (10, 10) in the same way, and the finger in the table reaches it by fractions, 20
    // / 1080 and 20 / 1920.
    const Vec2 b(200, 1700);
    // In the second case the press ends what frame 0 may show, so it stays at a. The two moves
    // wait with the release, and frame 1 shows the release at b, the last of them. In the third
    // case the moves come before the press and are taken in frame 0 together with it.
    const std::vector<Case> cases = {
        {"click",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
         {{true, false, true, a}, {false, true, false, a}, {false, false, false, a}}},
        {"press, move and release: the press keeps its point",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseMotion(60, 80), mouseMotion(100, 110),
          mouseButton(SDL_MOUSEBUTTONUP, 100, 110)},
         {{true, false, true, a}, {false, true, false, b}, {false, false, false, b}}},
        {"moves before the press land in its frame",
         {mouseMotion(60, 80), mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)},
         {{true, false, true, a}, {false, false, true, a}}},
        {"a tap by the first finger",
         {finger(SDL_FINGERDOWN, 7, 20.0f / 1080.0f, 20.0f / 1920.0f),
          finger(SDL_FINGERUP, 7, 20.0f / 1080.0f, 20.0f / 1920.0f)},
         {{true, false, true, a}, {false, true, false, a}}},
        {"two clicks in one frame take four frames",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10),
          mouseButton(SDL_MOUSEBUTTONDOWN, 100, 110), mouseButton(SDL_MOUSEBUTTONUP, 100, 110)},
         {{true, false, true, a},
          {false, true, false, a},
          {true, false, true, b},
          {false, true, false, b},
          {false, false, false, b}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pointer for each case, so nothing still waiting from the one before can show up.
        SdlPointer fresh;
        fresh.setWindowSize({540, 960}, {1080, 1920});
        for (const SDL_Event& e : c.events) {
            feed(fresh, e);
        }
        expectFrames(fresh, c.frames);
    }
}

// The button is down from an earlier frame, so the release takes the first free frame. The press
// behind it comes one poll later although nothing new was fed, and the frame between shows the
// button let go, so the two clicks do not melt into one hold.
TEST_F(SdlPointerTest, AReleaseAndTheNextPressInOneFrameComeInTwoFrames) {
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(frame().down);
    feed(source, mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 100, 110));
    PointerState f = frame();
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.down);
    EXPECT_FALSE(f.held);
    f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.up);
    EXPECT_FLOAT_EQ(f.position.x, 200.0f);
}

// Four ways the system can take a gesture away must all look the same to the game: one frame with
// up and cancelled set, and after that nothing.
TEST_F(SdlPointerTest, ACancelledGestureIsReleasedBelowTheScreenOnce) {
    struct Case {
        const char* name;
        SDL_Event cancel;
    };
    const std::vector<Case> cases = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN)},
        {"background",
         [] {
             SDL_Event e{};
             e.type = SDL_APP_WILLENTERBACKGROUND;
             return e;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdlPointer fresh;
        fresh.setWindowSize({540, 960}, {1080, 1920});
        PointerState s;
        feed(fresh, finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
        fresh.poll(s);
        // Without a held press there would be nothing to cancel, and the checks below would say
        // nothing.
        ASSERT_TRUE(s.held);
        feed(fresh, c.cancel);
        fresh.poll(s);
        EXPECT_TRUE(s.up);
        EXPECT_TRUE(s.cancelled);
        EXPECT_FALSE(s.held);
        EXPECT_FLOAT_EQ(s.position.x, 540.0f);
        // The x stays at the finger, 0.5 * 1080 = 540, while y goes one full screen height below
        // the bottom edge. Code that acts on a release by its position therefore finds nothing
        // there.
        EXPECT_FLOAT_EQ(s.position.y, -1920.0f) << "below the screen, over no ship and no button";
        // The finger's late release (if the system sends one) changes nothing.
        feed(fresh, finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
        fresh.poll(s);
        EXPECT_FALSE(s.up || s.down || s.held || s.cancelled);
    }
}

TEST_F(SdlPointerTest, CancelWithoutAPressDoesNothingAndAPressJustMadeIsSeenFirst) {
    source.cancel();
    PointerState f = frame();
    EXPECT_FALSE(f.down || f.up || f.held || f.cancelled);
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The press has not been polled yet. It must not be lost, so the cancel waits behind it and
    // shows in the following frame.
    feed(source, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.cancelled);
    f = frame();
    EXPECT_TRUE(f.up);
    EXPECT_TRUE(f.cancelled);
    // The real release arrives after the cancel has already ended the press. It must not produce a
    // second up.
    feed(source, mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    f = frame();
    EXPECT_FALSE(f.up || f.cancelled) << "the button was already let go";
}

// One event for each frame: (20, 30) in points becomes x = 40 and y = 1920 - 60.
TEST_F(SdlPointerTest, HeldMouseFollowsMotionAcrossFrames) {
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(frame().down);
    feed(source, mouseMotion(20, 30));
    const PointerState f = frame();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_FLOAT_EQ(f.position.x, 40.0f);
    EXPECT_FLOAT_EQ(f.position.y, 1920.0f - 60.0f);
}

// Both events are dropped by the decoder, so the pointer sees no press at all.
TEST_F(SdlPointerTest, OtherButtonsAndTouchCopiesDoNotPress) {
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    const PointerState f = frame();
    EXPECT_FALSE(f.down || f.held);
}

// The finger that pressed is followed by its id. The down, the motion and the up of finger 2
// neither move the pointer nor end the hold.
TEST_F(SdlPointerTest, OnlyTheFirstFingerCounts) {
    feed(source, finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    feed(source, finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    PointerState f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FLOAT_EQ(f.position.x, 540.0f);
    feed(source, finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
    feed(source, finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    f = frame();
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    EXPECT_FLOAT_EQ(f.position.x, 540.0f);
    // The release brings its own position: the fractions (1, 0) are the top right corner, (1080,
    // 1920) in pixels.
    feed(source, finger(SDL_FINGERUP, 1, 1.0f, 0.0f));
    f = frame();
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_FLOAT_EQ(f.position.x, 1080.0f);
    EXPECT_FLOAT_EQ(f.position.y, 1920.0f);
}

// The finger presses first and owns the hold. The mouse click made meanwhile gives neither a
// second press nor a release, and the button goes up when the finger does.
TEST_F(SdlPointerTest, MouseAndFingerShareOneButton) {
    feed(source, finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    feed(source, mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    PointerState f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.up);
    feed(source, mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    f = frame();
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    feed(source, finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    EXPECT_TRUE(frame().up);
}

// Without a window the event's size counts for both points and pixels, so the factor drops from 2
// to 1. The bottom edge, 1280, then gives y = 0, and x = 720 stays 720. With the old size they
// would be -640 and 1440.
TEST_F(SdlPointerTest, ResizeEventWithoutWindowUpdatesTheSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 720;
    e.window.data2 = 1280;
    feed(source, e);
    const Vec2 p = source.fromWindow(0, 1280);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(source.fromWindow(720, 0).x, 720.0f);
}

} // namespace
