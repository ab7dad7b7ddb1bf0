// Canvas drag inputs through the real event system: the shared drag state and
// its events across begin, drag and end, clicks, the pointer switch, and the
// game events opening and closing the pointer gate.
#include "input/ControllerInputsCanvas.h"
#include "InputFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

#include <string>

using input::ControllerInputs;
using input::ControllerInputsCanvas;
using platform::Vec2;

namespace {

// Plays scripted pointer gestures over a pad image and checks what ControllerInputsCanvas makes of
// them. Each frame() carries the script one step through the event system to the pad, which
// updates static drag state and raises static events; the handlers here append those events to one
// string, so their order can be compared as text. The drag state and the input switch are static,
// shared by whatever object carries the behaviour, which is why a test that turns inputs off goes
// on seeing earlier drag values. SetUp must get the game playing and the pad built before a
// gesture is scripted.
class ControllerInputsCanvasTest : public inputtest::InputTest {
protected:
    // The game playing, an event system and a drag pad at (0,0)-(400,400) carrying the inputs.
    void SetUp() override {
        startPlaying();
        platform::UiBuilder::eventSystem(world);
        auto& canvas = addCanvas("Pad Canvas");
        pad = &addImage(canvas, {0, 0}, {400, 400});
        canvasInputs = &pad->addComponent<ControllerInputsCanvas>();
        ControllerInputsCanvas::onBeginDrag.add(begin);
        ControllerInputsCanvas::onEndDrag.add(end);
        ControllerInputsCanvas::onClick.add(click);
    }
    // The event lists are static and outlive the fixture, while the handlers capture `this`. Left
    // subscribed, they would write into a destroyed test, so the same three handler members are
    // handed back here.
    void TearDown() override {
        ControllerInputsCanvas::onBeginDrag.remove(begin);
        ControllerInputsCanvas::onEndDrag.remove(end);
        ControllerInputsCanvas::onClick.remove(click);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Gives "D" while a drag is flagged and "-" otherwise, in the same letters the handlers write.
    std::string state() const {
        return std::string(ControllerInputsCanvas::isDraging() ? "D" : "-");
    }

    platform::SceneObject* pad = nullptr;
    ControllerInputsCanvas* canvasInputs = nullptr;
    std::string events;
    // The flag is read at the moment the event arrives, so the recorded text also shows whether
    // the flag changes before or after the event is raised.
    ControllerInputsCanvas::DragFuns begin{
        [this] { events += ControllerInputsCanvas::isDraging() ? "begin(D)," : "begin(-),"; }};
    ControllerInputsCanvas::DragFuns end{
        [this] { events += ControllerInputsCanvas::isDraging() ? "end(D)," : "end(-),"; }};
    ControllerInputsCanvas::DragFuns click{[this] { events += "click,"; }};
};

// The delay given to moveTo and release counts frames from now: press in frame 0, moves in frames
// 1 and 2, release in frame 3.
TEST_F(ControllerInputsCanvasTest, ADragFillsTheStateAndRaisesBeginAndEnd) {
    pointer.press({100, 100});
    pointer.moveTo({130, 100}, 1);
    pointer.moveTo({160, 120}, 2);
    pointer.release(3);

    frame();
    EXPECT_EQ(state(), "-");
    frame(); // beyond the threshold: begin, then the first drag
    // "begin(-)" shows that the event goes out before the flag is set; a begin handler that asks
    // isDraging() gets false.
    EXPECT_EQ(events, "begin(-),");
    EXPECT_EQ(state(), "D");
    // The start is the position where the drag began, (130, 100), not the press at (100, 100). The
    // vector is therefore still zero, while the delta already holds the frame's move of 30.
    EXPECT_EQ(ControllerInputsCanvas::initDraingPosition(), Vec2(130, 100));
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(0, 0));
    EXPECT_EQ(ControllerInputsCanvas::deltaDragging(), Vec2(30, 0));
    frame();
    // The vector runs from the start: (160, 120) - (130, 100) = (30, 20). It equals the delta here
    // because just one move followed the begin.
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(30, 20));
    EXPECT_EQ(ControllerInputsCanvas::deltaDragging(), Vec2(30, 20));
    frame();
    // "end(D)" shows the reverse order at the close: the flag is still set during the event, and
    // the state is cleared afterwards.
    EXPECT_EQ(events, "begin(-),end(D),");
    EXPECT_EQ(state(), "-");
    EXPECT_EQ(ControllerInputsCanvas::initDraingPosition(), Vec2(0, 0));
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(0, 0));
    EXPECT_EQ(ControllerInputsCanvas::deltaDragging(), Vec2(0, 0));
}

TEST_F(ControllerInputsCanvasTest, AClickRaisesOnlyWhileInputsAreOn) {
    pointer.tap({50, 50});
    frame();
    EXPECT_EQ(events, "click,");
    ControllerInputs::setEnableInputs(false);
    pointer.tap({50, 50});
    frame();
    EXPECT_EQ(events, "click,");
    // A click off the pad is not the pad's.
    ControllerInputs::setEnableInputs(true);
    // (800, 800) lies outside the 400 by 400 pad. Inputs are on again, so the position alone
    // explains the missing click.
    pointer.tap({800, 800});
    frame();
    EXPECT_EQ(events, "click,");
}

TEST_F(ControllerInputsCanvasTest, ADragBegunWhileInputsAreOffRaisesNothingAndKeepsTheOldStart) {
    ControllerInputs::setEnableInputs(false);
    pointer.press({100, 100});
    pointer.moveTo({150, 100}, 1);
    pointer.moveTo({170, 100}, 2);
    pointer.moveTo({190, 100}, 3);
    pointer.release(4);
    // These two frames play the press and the move to (150, 100), where the begin would be raised
    // if inputs were on.
    frame();
    frame();
    EXPECT_EQ(events, "");
    EXPECT_EQ(state(), "-");
    EXPECT_EQ(ControllerInputsCanvas::initDraingPosition(), Vec2(0, 0));
    ControllerInputs::setEnableInputs(true);
    // This frame moves to (170, 100). No begin stored a start, so the vector is (170, 100) - (0,
    // 0).
    frame(); // measured from the stale start (zero after a completed drag)
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(170, 100));
    EXPECT_EQ(state(), "-") << "no begin was seen";
    frame();
    frame();
    EXPECT_EQ(events, "end(-),") << "the end is raised whatever the switch";
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(0, 0));
}

TEST_F(ControllerInputsCanvasTest, SwitchingOffMidDragDropsTheFlagButNotTheVector) {
    pointer.press({100, 100});
    pointer.moveTo({150, 100}, 1);
    pointer.moveTo({180, 140}, 2);
    pointer.moveTo({200, 150}, 3);
    pointer.release(4);
    // Three frames reach (180, 140). The drag began at (150, 100), which gives the vector (30,
    // 40).
    frames(3);
    ASSERT_EQ(state(), "D");
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(30, 40));
    ControllerInputs::setEnableInputs(false);
    // The pointer goes on to (200, 150) in this frame. With inputs off the vector is not updated
    // to (50, 50); the flag and the delta are cleared, and the start stays.
    frame();
    EXPECT_EQ(state(), "-");
    EXPECT_EQ(ControllerInputsCanvas::deltaDragging(), Vec2(0, 0));
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(30, 40));
    EXPECT_EQ(ControllerInputsCanvas::initDraingPosition(), Vec2(150, 100));
    // The release still raises the end and clears the vector, but the flag had already dropped,
    // hence "end(-)".
    frame();
    EXPECT_EQ(events, "begin(-),end(-),");
    EXPECT_EQ(ControllerInputsCanvas::vectorDraging(), Vec2(0, 0));
}

TEST_F(ControllerInputsCanvasTest, GameEventsOpenAndCloseTheGateUntilTheBehaviourIsGone) {
    ControllerInputs::setEnableInputs(false);
    GameDelegate::InvokeOnStart();
    EXPECT_TRUE(ControllerInputs::enableInputs());
    scene.manager->MakeWin();
    EXPECT_FALSE(ControllerInputs::enableInputs());
    scene.manager->StartGame();
    EXPECT_TRUE(ControllerInputs::enableInputs());
    scene.manager->MakeLost();
    EXPECT_FALSE(ControllerInputs::enableInputs());

    // The frame after destroy lets the removal take effect. From then on the game events must
    // leave the switch alone in both directions, so it is tried first from off with a start, then
    // from on with a win and a loss.
    world.destroy(canvasInputs);
    frame();
    GameDelegate::InvokeOnStart();
    EXPECT_FALSE(ControllerInputs::enableInputs());
    ControllerInputs::setEnableInputs(true);
    GameDelegate::InvokeOnWin();
    GameDelegate::InvokeOnLose();
    EXPECT_TRUE(ControllerInputs::enableInputs());
}

} // namespace
