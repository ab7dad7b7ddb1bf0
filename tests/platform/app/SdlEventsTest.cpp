// SDL's events decoded once for every reader: what each becomes, what is
// dropped, and the keyboard and the app's activity fed from the result.
#include "SdlEvents.h"
#include "platform/app/AppActivity.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform;

namespace {

using Kind = WindowEvent::Kind;

// The base of the other builders. They fill in the fields of the union member that belongs to the
// type.
SDL_Event typed(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The sizes are set for every window event, though they carry a meaning for the size events alone.
// The others must decode the same whatever these fields hold.
SDL_Event window(Uint8 event) {
    SDL_Event e = typed(SDL_WINDOWEVENT);
    e.window.event = event;
    e.window.data1 = 720;
    e.window.data2 = 1280;
    return e;
}

SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e = typed(SDL_KEYDOWN);
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The last argument is SDL's mouse id. SDL_TOUCH_MOUSEID there marks a mouse event that SDL made
// from a touch, which has to be dropped or one tap would count twice.
SDL_Event button(Uint32 type, Uint8 which, Uint32 mouse = 0) {
    SDL_Event e = typed(type);
    e.button.button = which;
    e.button.which = mouse;
    e.button.x = 30;
    e.button.y = 40;
    return e;
}

TEST(SdlEventsTest, EachEventBecomesOneWindowEventOrNone) {
    struct Case {
        const char* name;
        SDL_Event event;
        // Empty when the event is to be dropped.
        std::optional<Kind> kind;
    };
    const std::vector<Case> cases = {
        {"quit", typed(SDL_QUIT), Kind::Closed},
        {"window closed", window(SDL_WINDOWEVENT_CLOSE), Kind::Closed},
        {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Kind::MousePress},
        {"left release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Kind::MouseRelease},
        {"right press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), std::nullopt},
        {"a touch's mouse copy", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"finger down", typed(SDL_FINGERDOWN), Kind::FingerPress},
        {"finger up", typed(SDL_FINGERUP), Kind::FingerRelease},
        {"resized", window(SDL_WINDOWEVENT_SIZE_CHANGED), Kind::Resized},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), Kind::FocusLost},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), Kind::FocusGained},
        {"hidden", window(SDL_WINDOWEVENT_HIDDEN), Kind::Minimised},
        {"shown", window(SDL_WINDOWEVENT_SHOWN), Kind::Restored},
        {"moved", window(SDL_WINDOWEVENT_MOVED), std::nullopt},
        {"background", typed(SDL_APP_DIDENTERBACKGROUND), Kind::EnteredBackground},
        {"foreground", typed(SDL_APP_WILLENTERFOREGROUND), Kind::EnteredForeground},
        {"escape", key(SDL_SCANCODE_ESCAPE), Kind::KeyPressed},
        {"escape held (a repeat)", key(SDL_SCANCODE_ESCAPE, 1), std::nullopt},
        {"a key the game does not read", key(SDL_SCANCODE_A), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WindowEvent> e = decodeSdlEvent(c.event, nullptr);
        // Stops the test at the first mismatch, so that below a decoded event is sure to have an
        // expected kind to compare with. The trace names the case.
        ASSERT_EQ(e.has_value(), c.kind.has_value());
        if (e) {
            EXPECT_EQ(e->kind, *c.kind);
        }
    }
    // Positions and sizes travel as the window gives them.
    const auto press = decodeSdlEvent(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), nullptr);
    // The y is still counted down from the window's top. Turning it into bottom-left pixels is
    // left to the pointer.
    EXPECT_EQ(press->position, Vec2(30.0f, 40.0f));
    const auto size = decodeSdlEvent(window(SDL_WINDOWEVENT_RESIZED), nullptr);
    EXPECT_EQ(size->windowSize, Vec2(720.0f, 1280.0f));
    // The decoder gets a null window here, so it has no drawable size to ask for, and the pixel
    // size equals the window size of the event.
    EXPECT_EQ(size->pixelSize, Vec2(720.0f, 1280.0f));
    EXPECT_EQ(decodeSdlEvent(key(SDL_SCANCODE_AC_BACK), nullptr)->key, Key::Back);
    EXPECT_EQ(decodeSdlEvent(key(SDL_SCANCODE_F3), nullptr)->key, Key::F3);
}

// Both readers are given every event, so each must pass over the kinds meant for the other: the F3
// press must not touch the activity, and the focus loss must not press a key.
TEST(SdlEventsTest, TheKeyboardAndTheActivityReadTheDecodedEvents) {
    World world;
    auto& keys = world.system<Keyboard>();
    auto& activity = world.system<AppActivity>();
    for (const SDL_Event& e :
         {key(SDL_SCANCODE_F3), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_MINIMIZED), typed(SDL_APP_WILLENTERBACKGROUND)}) {
        const auto event = decodeSdlEvent(e, nullptr);
        ASSERT_TRUE(event.has_value());
        keys.handleEvent(*event);
        activity.handleEvent(*event);
    }
    // Polled after all the events have been handed over, as a frame would do, and before the keys
    // are read.
    keys.poll();
    EXPECT_TRUE(keys.pressed(Key::F3));
    EXPECT_FALSE(keys.pressed(Key::Escape));
    EXPECT_FALSE(activity.focused());
    EXPECT_TRUE(activity.minimised());
    EXPECT_TRUE(activity.inBackground());
    // Focus, minimised and background are three separate states, and each needs its own event to
    // return. With the table above, both SDL events for entering the background and both for the
    // foreground are covered.
    for (const SDL_Event& e :
         {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED),
          typed(SDL_APP_DIDENTERFOREGROUND)}) {
        activity.handleEvent(*decodeSdlEvent(e, nullptr));
    }
    EXPECT_TRUE(activity.focused());
    EXPECT_FALSE(activity.minimised());
    EXPECT_FALSE(activity.inBackground());
}

} // namespace
