// The screen joystick: base and handle placed from the screen drag events, the
// handle clamped to the maximum distance, and the published ground vector.
#include "ui/ControllerJoystick.h"
#include "input/InputFixture.h"

#include <glm/geometric.hpp>

using platform::Vec2;
using platform::Vec3;
using ui::ControllerJoystick;

namespace {

// Runs the joystick in a playing game and drives it through pointer events. Tests read the result
// from the base and handle positions and from the static ControllerJoystick::vector().
class ControllerJoystickTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        startPlaying(10.0f);
        // Lives until SetUp() ends, so the joystick's limit, base and handle are all assigned
        // within its scope.
        platform::World::HookBatch batch(world);
        back = &world.create("Back");
        front = &world.create("Front", back->transform());
        // The base starts hidden, so a test that finds it active knows that a drag showed it.
        back->setActive(false);
        stick = &world.create("Joystick").addComponent<ControllerJoystick>();
        stick->_maxLenght = 100.0f;
        stick->_back = back;
        stick->_front = front;
    }
    // A drag from `from` that holds at `to`.
    void dragTo(Vec2 from, Vec2 to) {
        // The pointer is still down when this returns, so a caller must release it and run a frame
        // to end the drag.
        pointer.press(from);
        pointer.moveTo(to, 1);
        frame();
        frame();
    }

    platform::SceneObject* back = nullptr;
    platform::SceneObject* front = nullptr;
    ControllerJoystick* stick = nullptr;
};

TEST_F(ControllerJoystickTest, AShortDragPutsTheHandleUnderThePointer) {
    dragTo({300, 400}, {330, 440});
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(back->transform().position(), Vec3(300, 400, 0));
    EXPECT_EQ(front->transform().position(), Vec3(330, 440, 0));
    const float h = 1920.0f;
    // The offset from the press point is (30, 40), 50 px long and so under the limit of 100.
    // Screen x becomes ground x and screen y becomes ground z: 30 / 1920 * 10 = 0.15625.
    EXPECT_FLOAT_EQ(ControllerJoystick::vector().x, 30.0f / h * 10.0f);
    EXPECT_EQ(ControllerJoystick::vector().y, 0.0f);
    EXPECT_FLOAT_EQ(ControllerJoystick::vector().z, 40.0f / h * 10.0f);

    pointer.release();
    frame();
    EXPECT_EQ(ControllerJoystick::vector(), Vec3(0));
    EXPECT_FALSE(back->activeSelf());
}

TEST_F(ControllerJoystickTest, ALongDragStopsTheHandleAtTheMaximumDistance) {
    // In the first row the offset (300, 400) is 500 px long and is scaled by 100 / 500 to (60,
    // 80), which puts the handle at (360, 480). The direction is kept; only the length is cut.
    const struct {
        Vec2 to;
        Vec3 handle;
    } rows[] = {
        {{300 + 300, 400 + 400}, {360, 480, 0}}, // 500 px along (3, 4): clamped to 100
        {{300, 400 + 250}, {300, 500, 0}},       // straight up
        {{300 - 1000, 400}, {200, 400, 0}},      // far left
    };
    for (const auto& row : rows) {
        dragTo({300, 400}, row.to);
        const Vec3 p = front->transform().position();
        EXPECT_NEAR(p.x, row.handle.x, 1e-3f);
        EXPECT_NEAR(p.y, row.handle.y, 1e-3f);
        const Vec3 v = ControllerJoystick::vector();
        // The clamp limits the vector too: 100 px gives at most about 0.52. The small margin
        // allows for float rounding.
        EXPECT_LE(glm::length(v), 100.0f / 1920.0f * 10.0f + 1e-6f);
        EXPECT_EQ(v.y, 0.0f);
        // Ends the drag inside the loop, so the next row starts with a fresh press at (300, 400).
        pointer.release();
        frame();
    }
}

TEST_F(ControllerJoystickTest, AVerticalDragGivesOnlyAForwardComponent) {
    dragTo({500, 500}, {500, 560});
    EXPECT_EQ(ControllerJoystick::vector().x, 0.0f);
    EXPECT_GT(ControllerJoystick::vector().z, 0.0f);
    pointer.release();
    frame();
}

TEST_F(ControllerJoystickTest, AGameEndingMidDragLeavesTheBaseShownAndTheVector) {
    dragTo({300, 400}, {330, 440});
    // Taken before the game is lost, to show that the later release does not reset it.
    const Vec3 v = ControllerJoystick::vector();
    scene.manager->MakeLost();
    pointer.release();
    frame();
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(ControllerJoystick::vector(), v);
    // Leave the shared state clean for the next test.
    stick->OnEndDrag({});
}

TEST_F(ControllerJoystickTest, ADestroyedJoystickNoLongerHandlesDrags) {
    // Only the joystick component is passed to destroy(). The base is a separate object, so it can
    // still be checked afterwards.
    world.destroy(stick);
    frame();
    dragTo({300, 400}, {330, 440});
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(ControllerJoystick::vector(), Vec3(0));
    pointer.release();
    frame();
}

} // namespace
