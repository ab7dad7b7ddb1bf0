// The SDL pointer fed with hand-made events: coordinate conversion to
// bottom-left screen pixels, clicks shorter than a frame, the first finger only,
// and the mouse copies of touches ignored.
#include "platform/input/SdlPointer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Hand-made SDL events go into an SdlPointer, and each call of frame() polls it once and returns
// what a game would see. Events handled between two polls are merged into one state, so the tests
// choose what falls into a frame by where they call frame(). Three builders fill in only the event
// fields the tests need, with defaults that mean the left button of an ordinary mouse.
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

// SDL gives touch positions as fractions of the window measured from its top left, unlike the
// mouse's whole window coordinates.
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
    // The two sizes differ by a factor of 2, so a conversion that forgets the scale fails.
    SdlPointerTest() { source.setWindowSize({540, 960}, {1080, 1920}); }
    // Returns a copy, so a state kept from one frame is not changed by the next poll.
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
    // x is 100 x 2 = 200; y is flipped, 1920 - 900 x 2 = 120.
    const Vec2 p = source.fromWindow(100, 900);
    EXPECT_FLOAT_EQ(p.x, 200.0f);
    EXPECT_FLOAT_EQ(p.y, 120.0f);
    // x is 0.25 x 1080 = 270, and y is (1 - 0.75) x 1920 = 480.
    const Vec2 t = source.fromTouch(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(t.x, 270.0f);
    EXPECT_FLOAT_EQ(t.y, 480.0f);
}

TEST_F(SdlPointerTest, MouseClickWithinOneFrameShowsDownAndUp) {
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    const PointerState f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.up);
    // The button is already up when the frame polls, so both edges are reported but nothing is
    // held.
    EXPECT_FALSE(f.held);
    const PointerState next = frame();
    EXPECT_FALSE(next.down || next.up || next.held);
}

TEST_F(SdlPointerTest, HeldMouseFollowsMotionAcrossFrames) {
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(frame().down);
    source.handleEvent(mouseMotion(20, 30));
    const PointerState f = frame();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_FLOAT_EQ(f.position.x, 40.0f);
    EXPECT_FLOAT_EQ(f.position.y, 1920.0f - 60.0f);
}

TEST_F(SdlPointerTest, OtherButtonsAndTouchCopiesDoNotPress) {
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // SDL marks the mouse events it makes from touches with this id; counting them would press
    // twice for one finger.
    source.handleEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    const PointerState f = frame();
    EXPECT_FALSE(f.down || f.held);
}

TEST_F(SdlPointerTest, OnlyTheFirstFingerCounts) {
    source.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    source.handleEvent(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    PointerState f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FLOAT_EQ(f.position.x, 540.0f);
    // Finger 2 would put x at 0.2 x 1080 = 216, and its release would end the press; neither may
    // happen.
    source.handleEvent(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
    source.handleEvent(finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    f = frame();
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    EXPECT_FLOAT_EQ(f.position.x, 540.0f);
    // The release carries a new place, which the pointer must take over: the top right corner,
    // (1080, 1920).
    source.handleEvent(finger(SDL_FINGERUP, 1, 1.0f, 0.0f));
    f = frame();
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_FLOAT_EQ(f.position.x, 1080.0f);
    EXPECT_FLOAT_EQ(f.position.y, 1920.0f);
}

TEST_F(SdlPointerTest, MouseAndFingerShareOneButton) {
    source.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    PointerState f = frame();
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.up);
    // The finger is still down, so this release gives no up; that comes only with the last one.
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    f = frame();
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    source.handleEvent(finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    EXPECT_TRUE(frame().up);
}

TEST_F(SdlPointerTest, ResizeEventWithoutWindowUpdatesTheSize) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 720;
    e.window.data2 = 1280;
    source.handleEvent(e);
    // Window and pixels are now both 720 x 1280, a scale of 1, so the bottom edge gives 0. The old
    // sizes would give 1920 - 2560 = -640.
    const Vec2 p = source.fromWindow(0, 1280);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(source.fromWindow(720, 0).x, 720.0f);
}

} // namespace
