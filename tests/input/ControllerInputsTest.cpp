// The pointer gate: its truth table, the switch, and what it answers before
// any gate exists.
#include "InputFixture.h"

#include <gtest/gtest.h>

using input::ControllerInputs;
using input::MouseType;
using platform::Vec2;

namespace {

// Asks the pointer gate the same set of questions on chosen frames of a scripted press, and
// compares the answers with what the button did in that frame. The script advances with frame(),
// and the queries are static, so they read the state of the current frame and can be repeated
// without changing it. Two things can turn an answer to false: the static input switch, and a UI
// element under the pointer on the canvas given to the gate. Tests that call addInputs have a
// gate; the first one leaves it out on purpose.
struct Answers {
    bool down, downIgnoringUi, up, held, any;
};

Answers ask() {
    // The second argument tells the gate to ignore UI under the pointer. The overload without a
    // mouse type asks whether there was a press, a hold or a release at all.
    return Answers{ControllerInputs::OnMouse(MouseType::Down, false),
                   ControllerInputs::OnMouse(MouseType::Down, true),
                   ControllerInputs::OnMouse(MouseType::Up, false),
                   ControllerInputs::OnMouse(MouseType::Non, false),
                   ControllerInputs::OnMouse(false)};
}

} // namespace

class ControllerInputsTest : public inputtest::InputTest {};

TEST_F(ControllerInputsTest, BeforeAnyGateEveryQueryIsFalse) {
    build(1);
    pointer.press({100, 100});
    pointer.moveTo({120, 100}, 1);
    pointer.release(2);
    // The three frames cover the press, the hold and the release, so each kind of query is asked
    // in a frame where a gate could have answered true.
    for (int f = 0; f < 3; ++f) {
        frame();
        Answers a = ask();
        EXPECT_FALSE(a.down || a.downIgnoringUi || a.up || a.held || a.any) << "frame " << f;
        EXPECT_FALSE(ControllerInputs::OnMouse(true));
    }
    EXPECT_FALSE(ControllerInputs::enableInputs());
}

TEST_F(ControllerInputsTest, AnswersThePrimaryButtonFrameByFrame) {
    build(1);
    addInputs();
    EXPECT_TRUE(ControllerInputs::enableInputs());
    pointer.press({100, 100});
    pointer.moveTo({150, 100}, 1);
    pointer.release(2);

    struct Row {
        Answers expected;
    };
    // Down and up are true for a single frame each. Held is already true in the press frame and
    // false in the release frame, while `any` spans all three frames.
    const Row rows[] = {
        {{true, true, false, true, true}},     // press: down and held
        {{false, false, false, true, true}},   // held
        {{false, false, true, false, true}},   // release
        {{false, false, false, false, false}}, // idle
    };
    int f = 0;
    for (const Row& row : rows) {
        frame();
        Answers a = ask();
        EXPECT_EQ(a.down, row.expected.down) << "frame " << f;
        EXPECT_EQ(a.downIgnoringUi, row.expected.downIgnoringUi) << "frame " << f;
        EXPECT_EQ(a.up, row.expected.up) << "frame " << f;
        EXPECT_EQ(a.held, row.expected.held) << "frame " << f;
        EXPECT_EQ(a.any, row.expected.any) << "frame " << f;
        // This gate has no raycaster, so no UI can block the pointer and both forms must agree.
        EXPECT_EQ(ControllerInputs::OnMouse(true), row.expected.any) << "frame " << f;
        ++f;
    }
}

TEST_F(ControllerInputsTest, SwitchedOffTheGateRefusesEvenTheRelease) {
    build(1);
    addInputs();
    pointer.press({100, 100});
    pointer.release(1);
    frame();
    // Switched off between the press and the release, so the next frame is a release that the gate
    // must hide, even from a caller that ignores UI.
    ControllerInputs::setEnableInputs(false);
    frame();
    EXPECT_FALSE(ControllerInputs::OnMouse(MouseType::Up, false));
    EXPECT_FALSE(ControllerInputs::OnMouse(MouseType::Up, true));
    EXPECT_FALSE(ControllerInputs::OnMouse(true));
    // InitInputs re-arms it.
    gate->InitInputs();
    // No frame has run since the refusals above, so the pointer is still in its release frame. The
    // changed answer comes from the switch alone.
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseType::Up, false));
}

TEST_F(ControllerInputsTest, AnUnknownMouseTypeIsFalse) {
    build(1);
    addInputs();
    pointer.press({10, 10});
    frame();
    // The button was pressed in this frame, so Down would be true. Values outside the enumeration
    // must fall through to false, with UI ignored or not.
    EXPECT_FALSE(ControllerInputs::OnMouse(static_cast<MouseType>(3), true));
    EXPECT_FALSE(ControllerInputs::OnMouse(static_cast<MouseType>(-1), false));
}

TEST_F(ControllerInputsTest, WithoutUiUnderThePointerNothingIsRefused) {
    build(1);
    addInputs();
    pointer.press({540, 960});
    frame();
    EXPECT_FALSE(ControllerInputs::OnClickUI());
    EXPECT_TRUE(ControllerInputs::GetRaycastResults().empty());
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseType::Down, false));
}

TEST_F(ControllerInputsTest, APressOnTheGatesCanvasIsRefusedButItsReleaseIsNot) {
    build(1);
    auto& canvas = addCanvas("Main Canvas");
    addImage(canvas, {0, 0}, {200, 200});
    auto& other = addCanvas("Other Canvas");
    addImage(other, {500, 500}, {200, 200});
    // The gate looks for UI on the one canvas passed here. Main Canvas covers (0, 0) to (200,
    // 200), the other image (500, 500) to (700, 700).
    addInputs(10.0f, &canvas);
    EXPECT_EQ(ControllerInputs::graphicRaycaster(), &canvas);

    pointer.press({100, 100});
    pointer.release(1);
    frame();
    EXPECT_TRUE(ControllerInputs::OnClickUI());
    EXPECT_EQ(ControllerInputs::GetRaycastResults().size(), 1u);
    EXPECT_EQ(ControllerInputs::pointerEventData().position, Vec2(100, 100));
    // The same press gives two answers: refused when UI counts, granted when it is ignored. The
    // overload without a type follows the same rule.
    EXPECT_FALSE(ControllerInputs::OnMouse(MouseType::Down, false));
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseType::Down, true));
    EXPECT_FALSE(ControllerInputs::OnMouse(false));
    EXPECT_TRUE(ControllerInputs::OnMouse(true));
    frame();
    // The pointer has not left the image, yet the release passes with UI counted. Code that tracks
    // a held button can thus see it end over the UI.
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseType::Up, false));

    // Another canvas's element does not block.
    pointer.press({600, 600});
    // (600, 600) is inside the other canvas's image, but that canvas is not the gate's raycaster,
    // so the press counts as off the UI.
    frame();
    EXPECT_FALSE(ControllerInputs::OnClickUI());
    EXPECT_TRUE(ControllerInputs::OnMouse(MouseType::Down, false));
}

TEST_F(ControllerInputsTest, StackedElementsAllAnswer) {
    build(1);
    auto& canvas = addCanvas("Main Canvas");
    addImage(canvas, {0, 0}, {300, 300});
    addImage(canvas, {50, 50}, {100, 100});
    addInputs(10.0f, &canvas);
    pointer.press({100, 100});
    frame();
    // (100, 100) lies in both images, the large one up to 300 and the small one from 50 to 150.
    // Both are listed, not just the topmost.
    EXPECT_EQ(ControllerInputs::GetRaycastResults().size(), 2u);
    EXPECT_TRUE(ControllerInputs::OnClickUI());
}
