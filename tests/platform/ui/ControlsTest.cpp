// Sliders and buttons, and a headless program: a canvas with a panel, a button
// and a label, the button pressed through the scripted pointer.
#include "UiFixture.h"

#include "platform/app/Application.h"
#include "platform/core/Callback.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace platform;
using uitest::expectRect;
using uitest::expectVec;

namespace {

// Checks sliders and buttons by their screen rectangles, values and callbacks. The slider fixture
// builds a bar with a fill under a canvas and records every reported value; its tests either set
// the value directly or script a pointer and step frames. The remaining tests build a whole
// Application, bind a button to a counting Receiver, queue taps and then run a fixed number of
// frames without a window. In both styles the scene and the script must be ready before the frames
// run.
class SliderTest : public uitest::UiFixture {
protected:
    SliderTest() {
        UiBuilder::eventSystem(world);
        Canvas& c = UiBuilder::canvas(world, "Canvas");
        RectTransform& panel = UiBuilder::stretched(c.transform(), "Panel");
        // A 400 x 40 bar centred at (540, 960): its fill area is the whole bar.
        bar = &UiBuilder::placed(panel.transform(), "Bar", {.5f, .5f}, {0, 0}, {400, 40});
        bar->object().addComponent<Image>();
        RectTransform& area = UiBuilder::stretched(bar->transform(), "FillArea");
        fill = &UiBuilder::stretched(area.transform(), "Fill");
        fill->object().addComponent<Image>(Color(0, 1, 0, 1));
        slider = &bar->object().addComponent<Slider>();
        slider->setFillRect(fill);
        slider->onValueChanged.add([this](float v) { changes.push_back(v); });
    }
    RectTransform* bar = nullptr;
    RectTransform* fill = nullptr;
    Slider* slider = nullptr;
    // Values in the order the slider reported them; a silent change adds nothing.
    std::vector<float> changes;
};

TEST_F(SliderTest, FillFollowsTheValueInEveryDirection) {
    struct Case {
        Slider::Direction direction;
        float value;
        Rect fillOnScreen;
    };
    // Rectangles are x, y, width, height. A quarter of 400 is 100, so right to left starts at 740
    // - 100 = 640. Half of 40 is 20, and top to bottom starts at 960 because y grows upwards.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0.25f, {340, 940, 100, 40}},
        {Slider::Direction::RightToLeft, 0.25f, {640, 940, 100, 40}},
        {Slider::Direction::BottomToTop, 0.5f, {340, 940, 400, 20}},
        {Slider::Direction::TopToBottom, 0.5f, {340, 960, 400, 20}},
        {Slider::Direction::LeftToRight, 0.0f, {340, 940, 0, 40}},
        {Slider::Direction::LeftToRight, 1.0f, {340, 940, 400, 40}},
    };
    for (const Case& k : cases) {
        // One slider serves all rows, so each direction must also undo the layout left by the
        // previous one.
        slider->setDirection(k.direction);
        slider->setValue(k.value);
        expectRect(fill->screenRect(), k.fillOnScreen);
    }
}

TEST_F(SliderTest, ValueIsClampedAndChangesAreReportedOnce) {
    slider->setValue(0.5f);
    // Setting the same value again must not report a second change.
    slider->setValue(0.5f);
    slider->setValue(7.0f);
    slider->setValue(-1.0f);
    // NaN compares false with everything, so a simple clamp could let it through. The value must
    // stay at 0 with no report.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(slider->value(), 0.0f);
    // The fill still follows, to 0.75 * 400 = 300 wide, while the list keeps its three entries.
    slider->setValueWithoutNotify(0.75f);
    EXPECT_EQ(changes.size(), 3u);
    expectRect(fill->screenRect(), Rect{340, 940, 300, 40});
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueWhileInteractable) {
    // 100 units from the left edge at 340, and 100 / 400 = 0.25.
    script.press({440, 960});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // (640 - 340) / 400 = 0.75; the change in y has no effect on a horizontal slider.
    script.moveTo({640, 970});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Beyond the end the value stays at 1.
    script.moveTo({900, 970});
    script.release(1);
    frame(2);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    slider->setInteractable(false);
    // On an interactable slider this spot gives 0.25, so a value still at 1 shows the tap was
    // ignored.
    script.tap({440, 960});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// The operation a button is bound to, on a behaviour of the scene.
class Receiver : public Behaviour {
    PLATFORM_COMPONENT(Receiver)
public:
    int calls = 0;
    void Next() { ++calls; }
};

TEST(HeadlessProgramTest, ButtonPressedThroughTheScriptedPointerCallsItsOperation) {
    Application app;
    World& world = app.world();
    UiBuilder::eventSystem(world);
    Canvas& canvas = UiBuilder::canvas(world, "MainCanvas");
    RectTransform& panel = UiBuilder::stretched(canvas.transform(), "WinPanel");
    panel.object().addComponent<Image>(Color(0, 0, 0, 0.5f));
    // Anchored at the top edge and moved down 200, which puts its centre at 1920 - 200 = 1720,
    // where the second tap lands.
    Text& caption = UiBuilder::placed(panel.transform(), "Caption", {.5f, 1}, {0, -200}, {600, 120})
                        .object()
                        .addComponent<Text>("LEVEL 01");
    caption.setFontSize(80);
    caption.setAlignment(TextAlignment::MiddleCenter);
    RectTransform& next =
        UiBuilder::placed(panel.transform(), "Next", {.5f, .2f}, {0, 0}, {300, 120});
    next.object().addComponent<Image>();
    Button& button = next.object().addComponent<Button>();
    // The label covers the whole button, so it is taken out of raycasts to leave the press to the
    // button beneath.
    UiBuilder::stretched(next.transform(), "Label")
        .object()
        .addComponent<Text>("NEXT")
        .setRaycastTarget(false);

    Receiver& receiver = world.create("Manager").addComponent<Receiver>();
    button.onClick.add(Callback<>::bind(&receiver, &Receiver::Next));

    // The screen is 1080 x 1920, so the anchors give 0.5 * 1080 = 540 and 0.2 * 1920 = 384.
    const Vec2 centre = next.screenRect().center();
    expectVec(centre, {540, 384});
    auto& script = world.system<Pointer>().useSource<ScriptedPointer>();
    script.tap(centre, 3);
    // A press on the caption is not the button's.
    script.tap({540, 1720}, 5);
    Application::Options options;
    options.frames = 10;
    EXPECT_EQ(app.runHeadless(options), 10);
    // Two taps were queued, and the one on the caption must not count.
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_GT(caption.preferredWidth(), 0.0f);
}

TEST(HeadlessProgramTest, CopiedButtonCallsTheCopysOwnReceiver) {
    Application app;
    World& world = app.world();
    UiBuilder::eventSystem(world);
    Canvas& canvas = UiBuilder::canvas(world, "Canvas");
    SceneObject& tmpl = world.createTemplate("Dialog");
    tmpl.addComponent<RectTransform>().setSizeDelta({300, 300});
    Receiver& original = tmpl.addComponent<Receiver>();
    SceneObject& face = world.create("Face", tmpl.transform());
    face.addComponent<RectTransform>();
    face.addComponent<Image>();
    // Bound to the template's own receiver. Instantiating must redirect the binding to the
    // matching receiver in the copy.
    face.addComponent<Button>().onClick.add(Callback<>::bind(&original, &Receiver::Next));

    SceneObject& copy = world.instantiate(tmpl, canvas.transform());
    auto& script = world.system<Pointer>().useSource<ScriptedPointer>();
    // The middle of the screen, where the copied dialog sits under the canvas.
    script.tap({540, 960});
    Application::Options options;
    options.frames = 2;
    app.runHeadless(options);
    // A copy that kept the old binding would swap these two counts.
    EXPECT_EQ(copy.getComponent<Receiver>()->calls, 1);
    EXPECT_EQ(original.calls, 0);
}

} // namespace
