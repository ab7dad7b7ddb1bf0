// The gesture table of the screen inputs: presses, drags, clicks, the
// threshold, the events and their payloads, and the playing gate.
#include "InputFixture.h"

#include "platform/core/Math.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using input::DragingData;
using input::ScreenInputs;
using platform::Vec2;
using platform::Vec3;

namespace {

// Runs scripted gestures through ScreenInputs in a playing game and compares its flags and events
// frame by frame. The pointer script is read during frame(), ScreenInputs then updates static
// flags and raises static events, and the handlers store each event's name and payload in
// `raised`. A press counts when it lands off the UI; from there the gesture becomes a drag once
// the pointer is further from the press point than the threshold, or else ends as a click. Since
// flags and events are static, the fixture unsubscribes its handlers, and a new ScreenInputs
// resets the flags and options.
struct Raised {
    std::string event;
    DragingData data;
};

} // namespace

class ScreenInputsTest : public inputtest::InputTest {
protected:
    // The events are static, so they can be subscribed to before a ScreenInputs exists; the tests
    // create it later.
    ScreenInputsTest() {
        subscribe(ScreenInputs::onBeginDrag, "begin");
        subscribe(ScreenInputs::onDraging, "drag");
        subscribe(ScreenInputs::onEndDrag, "end");
        subscribe(ScreenInputs::onClick, "click");
    }
    // The handlers capture `this` and sit in static lists, so they must be gone before the
    // fixture's members are destroyed.
    ~ScreenInputsTest() override {
        for (auto& [sub, handler] : handlers) {
            sub->remove(handler);
        }
    }
    // The same handler goes into the event and into `handlers`, because the destructor needs it
    // again to unsubscribe. The name is captured by value and so survives this call.
    void subscribe(ScreenInputs::Subscription& sub, std::string name) {
        ScreenInputs::Handler h = [this, name](DragingData d) { raised.push_back({name, d}); };
        sub.add(h);
        handlers.emplace_back(&sub, h);
    }
    // One letter per flag in a fixed order: pressed, dragging, clicked. "PD-" is a press that has
    // become a drag, "---" is idle.
    std::string flags() const {
        return std::string(ScreenInputs::_isClickedDown ? "P" : "-") +
               (ScreenInputs::isDraging() ? "D" : "-") + (ScreenInputs::isClicked() ? "C" : "-");
    }
    // Joins the names raised from index `from` on. Taking the size of `raised` before a frame and
    // passing it here picks out that frame's events, such as "begin,drag".
    std::string eventsSince(std::size_t from) const {
        std::string s;
        for (std::size_t i = from; i < raised.size(); ++i) {
            s += (s.empty() ? "" : ",") + raised[i].event;
        }
        return s;
    }

    std::vector<Raised> raised;
    std::vector<std::pair<ScreenInputs::Subscription*, ScreenInputs::Handler>> handlers;
};

// One gesture: pointer positions per frame (press in the first, release in
// the last), and the flags and events after each frame.
struct Gesture {
    const char* what;
    float smooth;
    // Index i is the pointer's position in frame i.
    std::vector<Vec2> path;
    // One entry longer than the path, for the idle frame after the release, which shows that the
    // clicked flag lasts a single frame.
    std::vector<std::string> flags;
    // Indexed like the flags. Events of one frame are joined by commas in the order raised, and ""
    // means none.
    std::vector<std::string> events;
};

class GestureTableTest : public ScreenInputsTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GestureTableTest, FlagsAndEventsFrameByFrame) {
    const Gesture& g = GetParam();
    startPlaying(g.smooth);
    pointer.press(g.path.front());
    // The first and last points belong to the press and the release, so the loop takes those in
    // between. A path of four points gives moves in frames 1 and 2 and the release in frame 3.
    for (std::size_t i = 1; i + 1 < g.path.size(); ++i) {
        pointer.moveTo(g.path[i], static_cast<int>(i));
    }
    pointer.release(g.path.back(), static_cast<int>(g.path.size() - 1));
    // Stops at a badly sized row before the loop below relies on its length.
    ASSERT_EQ(g.flags.size(), g.path.size() + 1);
    for (std::size_t f = 0; f < g.flags.size(); ++f) {
        std::size_t before = raised.size();
        frame();
        EXPECT_EQ(flags(), g.flags[f]) << g.what << ", frame " << f;
        EXPECT_EQ(eventsSince(before), g.events[f]) << g.what << ", frame " << f;
    }
}

// The distance is measured from the press point and must exceed the threshold: 100 to 110 with
// threshold 10 is still a click. Once begun, a drag keeps its flag, but the drag event needs both
// a move and a distance beyond the threshold. In the last row 150 to 105 is a move, yet 105 is
// just 5 from the press, so no event is raised; 140 raises one again.
INSTANTIATE_TEST_SUITE_P(
    Table, GestureTableTest,
    ::testing::Values(Gesture{"click",
                              10.0f,
                              {{100, 100}, {100, 100}, {100, 100}},
                              {"P--", "P--", "--C", "---"},
                              {"", "", "click", ""}},
                      Gesture{"drag",
                              10.0f,
                              {{100, 100}, {130, 100}, {160, 100}, {160, 100}},
                              {"P--", "PD-", "PD-", "---", "---"},
                              {"", "begin,drag", "drag", "end", ""}},
                      Gesture{"exactly at the threshold is still a click",
                              10.0f,
                              {{100, 100}, {110, 100}, {110, 100}},
                              {"P--", "P--", "--C", "---"},
                              {"", "", "click", ""}},
                      Gesture{"threshold zero: any move drags",
                              0.0f,
                              {{100, 100}, {100.5f, 100}, {100.5f, 100}},
                              {"P--", "PD-", "---", "---"},
                              {"", "begin,drag", "end", ""}},
                      Gesture{"held still beyond the threshold",
                              10.0f,
                              {{100, 100}, {150, 100}, {150, 100}, {150, 100}, {150, 100}},
                              {"P--", "PD-", "PD-", "PD-", "---", "---"},
                              {"", "begin,drag", "", "", "end", ""}},
                      Gesture{"back within the threshold",
                              10.0f,
                              {{100, 100}, {150, 100}, {105, 100}, {140, 100}, {140, 100}},
                              {"P--", "PD-", "PD-", "PD-", "---", "---"},
                              {"", "begin,drag", "", "drag", "end", ""}}),
    [](const ::testing::TestParamInfo<Gesture>& info) {
        // GoogleTest builds the test name from this, so characters outside letters and digits
        // become underscores: "threshold zero: any move drags" turns into
        // "threshold_zero__any_move_drags". Rows must stay distinct after the replacement.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST_F(ScreenInputsTest, EventPayloadsCarryTheGesture) {
    startPlaying(10.0f);
    pointer.press({100, 100});
    pointer.moveTo({150, 100}, 1);
    pointer.moveTo({105, 100}, 2); // within the threshold: not counted
    pointer.moveTo({140, 120}, 3);
    pointer.release(4);
    for (int f = 0; f < 5; ++f) {
        frame();
    }
    ASSERT_EQ(eventsSince(0), "begin,drag,drag,end");
    const DragingData& begin = raised[0].data;
    EXPECT_EQ(begin.initPoint, Vec3(100, 100, 0));
    EXPECT_EQ(begin.lastPosition, Vec3(100, 100, 0));
    // lastPosition is where the pointer was before the counted move, so the delta is 150 - 100 =
    // 50.
    EXPECT_EQ(raised[1].data.lastDalta, Vec3(50, 0, 0));
    EXPECT_EQ(raised[1].data.lastPosition, Vec3(100, 100, 0));
    // The second counted frame spans the whole move since the first.
    EXPECT_EQ(raised[2].data.lastDalta, Vec3(-10, 20, 0));
    // The frame at 105 did not advance lastPosition. It still holds 150, which gives the delta
    // (140 - 150, 120 - 100) = (-10, 20).
    EXPECT_EQ(raised[2].data.lastPosition, Vec3(150, 100, 0));
    EXPECT_EQ(raised[3].data.lastPosition, Vec3(140, 120, 0));
    EXPECT_EQ(screen->_dragingData.initPoint, Vec3(100, 100, 0));
    // The live properties read the pointer now.
    EXPECT_EQ(screen->_dragingData.point(), Vec3(140, 120, 0));
    // Measured from the press point, not from the last move: (140, 120) - (100, 100) = (40, 20).
    EXPECT_FLOAT_EQ(screen->_dragingData.length(), glm::length(Vec2(40, 20)));
    EXPECT_EQ(screen->_dragingData.daltaDraging(), Vec3(40, 20, 0));
}

TEST_F(ScreenInputsTest, APressAndReleaseInOneFrameOnlyPresses) {
    startPlaying();
    pointer.tap({200, 200});
    frame();
    EXPECT_EQ(flags(), "P--");
    // The second frame brings no new press or release, so the flags stay as the first frame left
    // them.
    frame();
    EXPECT_EQ(flags(), "P--");
    EXPECT_EQ(eventsSince(0), "");
}

TEST_F(ScreenInputsTest, NothingHappensWhileTheGameIsNotPlaying) {
    build(1);
    addInputs();
    scene.manager->MakeWin(); // not started yet: no change
    // The delay of one frame puts the press after the win below; the first frame is needed to
    // start the game.
    pointer.press({100, 100}, 1);
    frame(); // starts the game
    ASSERT_TRUE(GameManager::isPlaying());
    scene.manager->MakeWin();
    frame();
    EXPECT_EQ(flags(), "---");
}

TEST_F(ScreenInputsTest, AGameEndingMidGestureFreezesTheState) {
    startPlaying();
    pointer.press({100, 100});
    pointer.moveTo({200, 100}, 1);
    pointer.release(2);
    frame();
    frame();
    ASSERT_EQ(flags(), "PD-");
    scene.manager->MakeLost();
    // The script releases the pointer in this frame, but the game is already lost, so the gesture
    // is not processed: the flags stay and no end is raised.
    frame();
    EXPECT_EQ(flags(), "PD-");
    EXPECT_EQ(eventsSince(0), "begin,drag");
    // A new ScreenInputs starts clean.
    addInputs();
    // No frame has run since addInputs, so creating the component is what clears the static flags
    // and both options.
    EXPECT_EQ(flags(), "---");
    EXPECT_EQ(ScreenInputs::dragOption(), input::DragOptions::None);
    EXPECT_EQ(ScreenInputs::clickOption(), input::ClickOptions::None);
}

TEST_F(ScreenInputsTest, OptionsResetAtEachFrameAndAtTheEndOfADrag) {
    startPlaying();
    // Both options are set before one idle frame. The click option is gone after it, while the
    // drag option has to last until a drag ends.
    ScreenInputs::setClickOption(input::ClickOptions::PlaceObject);
    ScreenInputs::setDragOption(input::DragOptions::MergeTurret);
    frame();
    EXPECT_EQ(ScreenInputs::clickOption(), input::ClickOptions::None);
    EXPECT_EQ(ScreenInputs::dragOption(), input::DragOptions::MergeTurret);
    pointer.drag({100, 100}, {200, 100}, 2);
    // Four frames carry the gesture through its release, where the drag option is reset.
    for (int f = 0; f < 4; ++f) {
        frame();
    }
    EXPECT_EQ(ScreenInputs::dragOption(), input::DragOptions::None);
}

TEST_F(ScreenInputsTest, RaycastFindsTheColliderUnderAScreenPoint) {
    startPlaying();
    // Before an object is hit, the layer reads -1 and the object null.
    EXPECT_EQ(ScreenInputs::ObjectHitLayer(), -1);
    EXPECT_EQ(ScreenInputs::objectHited(), nullptr);
    auto& camObject = world.create("Main Camera");
    camObject.setTag(platform::Camera::kMainCameraTag);
    camObject.transform().setPositionAndRotation(
        {0, 30, -18}, platform::math::lookRotation(-Vec3(0, 30, -18), {0, 1, 0}));
    auto& cam = camObject.addComponent<platform::Camera>();
    auto& target = world.create("Target");
    target.setLayer(8);
    target.addComponent<platform::SphereCollider>(1.0f);
    frame();
    Vec3 onScreen = cam.worldToScreenPoint({0, 0, 0});
    // The same screen point is cast twice with different masks, so the target's layer 8 alone
    // decides between a hit and null.
    EXPECT_EQ(ScreenInputs::GetColliderHitedRaycast(onScreen, platform::LayerMask::of({8})),
              &target);
    EXPECT_EQ(ScreenInputs::GetColliderHitedRaycast(onScreen, platform::LayerMask::of({9})),
              nullptr);
    // Far beyond the 300-unit ray: nothing.
    target.transform().setPosition({0, -400, 240});
    frame();
    // The new position lies on the same line from the camera through the origin, about 501 units
    // away. With a mask of all layers, the distance is what rules it out.
    Vec3 far = cam.worldToScreenPoint({0, -400, 240});
    EXPECT_EQ(ScreenInputs::GetColliderHitedRaycast(far, platform::LayerMask::all()), nullptr);
}

TEST_F(ScreenInputsTest, APressOnTheUiChangesNothing) {
    build(1);
    auto& canvas = addCanvas("Main Canvas");
    addImage(canvas, {0, 0}, {200, 200});
    addInputs(10.0f, &canvas);
    frame();
    ASSERT_TRUE(GameManager::isPlaying());
    pointer.press({100, 100});
    // The move covers 80 units, well beyond the threshold of 10, and would begin a drag had the
    // press been accepted.
    pointer.moveTo({180, 100}, 1);
    pointer.release(2);
    for (int f = 0; f < 3; ++f) {
        frame();
        EXPECT_EQ(flags(), "---") << "frame " << f;
    }
    EXPECT_EQ(eventsSince(0), "");
}

TEST_F(ScreenInputsTest, AClickReleasedOverTheUiReportsNothing) {
    build(1);
    auto& canvas = addCanvas("Main Canvas");
    addImage(canvas, {0, 0}, {200, 200});
    addInputs(10.0f, &canvas);
    frame();
    // 205 is just outside the image, which ends at 200, so the press is accepted. The move to 199
    // covers 6 units, too few for a drag, and puts the release over the UI.
    pointer.press({205, 100});
    pointer.moveTo({199, 100}, 1); // within the threshold, onto the UI
    pointer.release(2);
    frame();
    frame();
    frame();
    // The release still clears the pressed flag, but neither the clicked flag nor the click event
    // follows.
    EXPECT_EQ(flags(), "---");
    EXPECT_EQ(eventsSince(0), "");
}
