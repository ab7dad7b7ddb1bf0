// The canvas joystick mirrors the canvas drag: base at the drag's start, the
// handle clamped to its length, the base shown only during a drag.
#include "engine/ControllerJoystick.h"
#include "input/ControllerInputsCanvas.h"
#include "input/InputFixture.h"
#include "platform/ui/UiBuilder.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Drives a joystick through a real pointer drag on a 600 by 600 canvas area and checks where its
// two objects end up. Scripted pointer events carry a frame number and take effect as frames run,
// so the tests queue a whole gesture first and then step to the moment they want to inspect. The
// handle is a child of the base, and both are checked in world coordinates.
class CanvasJoystickTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        startPlaying();
        platform::UiBuilder::eventSystem(world);
        auto& canvas = addCanvas("Pad Canvas");
        addImage(canvas, {0, 0}, {600, 600}).addComponent<input::ControllerInputsCanvas>();
        back = &world.create("Back");
        back->transform().setPosition(Vec3(50, 60, 0));
        hand = &world.create("Hand", back->transform());
        stick = &world.create("Stick").addComponent<engine::ControllerJoystick>();
        stick->_backJoystick = back;
        stick->_handJoystick = hand;
        stick->_joystickLenght = 50.0f;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    platform::SceneObject* back = nullptr;
    platform::SceneObject* hand = nullptr;
    engine::ControllerJoystick* stick = nullptr;
};

TEST_F(CanvasJoystickTest, FollowsTheDragAndHidesTheBaseAfterIt) {
    frame();
    EXPECT_FALSE(back->activeSelf()) << "hidden while no drag is in progress";
    pointer.press({100, 100});
    pointer.moveTo({120, 100}, 1); // begins here
    pointer.moveTo({140, 100}, 2);
    pointer.moveTo({420, 500}, 3);
    // The gesture is queued up to its release before it is played, so three frames reach only the
    // move to (140, 100).
    pointer.release(4);
    frames(3);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(back->transform().position(), Vec3(120, 100, 0));
    EXPECT_EQ(hand->transform().position(), Vec3(140, 100, 0)) << "within the length";
    frame();
    // The offset from the drag's start is (300, 400), length 500; scaled to 50 it is (30, 40),
    // added to the base at (120, 100).
    EXPECT_EQ(hand->transform().position(), Vec3(150, 140, 0)) << "(300, 400) clamped to 50";
    frame();
    EXPECT_FALSE(back->activeSelf());
}

TEST_F(CanvasJoystickTest, AFixedBaseKeepsItsPlace) {
    stick->_allowMoveBackJoystick = false;
    pointer.press({100, 100});
    pointer.moveTo({120, 100}, 1);
    pointer.moveTo({130, 100}, 2);
    pointer.release(3);
    frames(3);
    EXPECT_EQ(back->transform().position(), Vec3(50, 60, 0));
    // The drag's offset of (10, 0) is applied to the base's own place, not to the pointer's start.
    EXPECT_EQ(hand->transform().position(), Vec3(60, 60, 0));
    frame();
}

} // namespace
