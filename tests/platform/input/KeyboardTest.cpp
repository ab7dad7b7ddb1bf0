// Key presses are seen in the one frame after they arrive, and only then.
#include "platform/input/Keyboard.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(KeyboardTest, APressIsSeenInTheNextFrameOnly) {
    World world;
    auto& keys = world.system<Keyboard>();
    keys.press(Key::Escape);
    EXPECT_FALSE(keys.pressed(Key::Escape)) << "not before the frame polls";
    keys.poll();
    EXPECT_TRUE(keys.pressed(Key::Escape));
    EXPECT_FALSE(keys.pressed(Key::Back));
    EXPECT_FALSE(keys.pressed(Key::F3));
    keys.poll();
    EXPECT_FALSE(keys.pressed(Key::Escape));
    // Two presses between frames are one press in that frame.
    keys.press(Key::F3);
    keys.press(Key::F3);
    keys.press(Key::Back);
    keys.poll();
    EXPECT_TRUE(keys.pressed(Key::F3));
    EXPECT_TRUE(keys.pressed(Key::Back));
}
