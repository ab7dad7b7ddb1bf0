// A world with a frame loop and a scripted pointer, for UI tests.
#pragma once

#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

// The constructor switches the world's Pointer to a ScriptedPointer before a test body runs, so a
// test steers input through script and then advances the world with frame().
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
        : script(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {}

    // Each step is a fixed 1/60 s, so frame(60) advances the loop by one second whatever the
    // machine's speed. A count of zero or less runs nothing.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
    }
    void setScreen(int width, int height) {
        world.screen().width = width;
        world.screen().height = height;
    }
    // An element with an image (a raycast target) under a parent.
    platform::Image& image(platform::Transform& parent, const char* name, platform::Vec2 anchor,
                           platform::Vec2 position, platform::Vec2 size) {
        // The Image goes on the object that placed() made, so it shares that object's rect.
        auto& r = platform::UiBuilder::placed(parent, name, anchor, position, size);
        return r.object().addComponent<platform::Image>();
    }

    // Must stay declared before loop and script: both are initialised from it, and members are
    // built in declaration order and destroyed in reverse.
    platform::World world;
    platform::FrameLoop loop{world};
    platform::ScriptedPointer& script;
};

inline void expectVec(platform::Vec2 got, platform::Vec2 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

inline void expectRect(const platform::Rect& got, const platform::Rect& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

} // namespace uitest
