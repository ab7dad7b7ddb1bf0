// Event-system sequences driven through the scripted pointer and the frame loop:
// clicks, drags below and beyond the threshold, releases outside the element,
// bubbling to ancestors, a second press while dragging, handlers that change the
// scene while they run.
#include "UiFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Journal = std::vector<std::string>;
// The handler components hold no reference to the test, so they write through this pointer. The
// fixture's constructor aims it at its own log and the destructor clears it; a handler that ran
// outside that span would dereference null.
Journal* journal = nullptr;

// Builds one entry such as "A:down@540,960". fmt prints a whole float without a decimal part, so
// the expected strings can hold plain integers. With withDelta, the movement is appended, as in "
// d=20,0".
std::string note(const SceneObject& o, const char* what, const PointerEventData& d,
                 bool withDelta = false) {
    std::string s = fmt::format("{}:{}@{},{}", o.name(), what, d.position.x, d.position.y);
    if (withDelta) {
        s += fmt::format(" d={},{}", d.delta.x, d.delta.y);
    }
    return s;
}

// Handles every notification and writes it down.
class Recorder : public Behaviour,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
    PLATFORM_COMPONENT(Recorder)
public:
    Recorder() = default;
    // The bases are copied but onDown is not, so a copied recorder starts without a hook.
    Recorder(const Recorder& o)
        : Behaviour(o), PointerDownHandler(o), PointerUpHandler(o), PointerClickHandler(o),
          BeginDragHandler(o), DragHandler(o), EndDragHandler(o) {}

    // Optional hook, run from inside onPointerDown. It lets a test change the scene while the
    // press is still being delivered.
    std::function<void(Recorder&)> onDown;

    void onPointerDown(const PointerEventData& d) override {
        // Written before the hook runs: the hook may destroy the object whose name the entry
        // needs.
        journal->push_back(note(object(), "down", d));
        if (onDown) {
            onDown(*this);
        }
    }
    void onPointerUp(const PointerEventData& d) override {
        journal->push_back(note(object(), "up", d));
    }
    void onPointerClick(const PointerEventData& d) override {
        journal->push_back(note(object(), "click", d));
    }
    void onBeginDrag(const PointerEventData& d) override {
        journal->push_back(note(object(), "begin", d));
    }
    void onDrag(const PointerEventData& d) override {
        // Drags are the one kind of entry that also carries the delta, so the tests can check how
        // movement is split between frames.
        journal->push_back(note(object(), "drag", d, true));
    }
    void onEndDrag(const PointerEventData& d) override {
        journal->push_back(note(object(), "end", d));
    }
};

// Handles clicks only.
class ClickOnly : public Behaviour, public PointerClickHandler {
    PLATFORM_COMPONENT(ClickOnly)
public:
    ClickOnly() = default;
    ClickOnly(const ClickOnly& o) : Behaviour(o), PointerClickHandler(o) {}
    // The entry reads like a Recorder's, so the log tells which object got the click but not which
    // component.
    void onPointerClick(const PointerEventData& d) override {
        journal->push_back(note(object(), "click", d));
    }
};

// Handles presses only.
class DownOnly : public Behaviour, public PointerDownHandler {
    PLATFORM_COMPONENT(DownOnly)
public:
    DownOnly() = default;
    DownOnly(const DownOnly& o) : Behaviour(o), PointerDownHandler(o) {}
    void onPointerDown(const PointerEventData& d) override {
        journal->push_back(note(object(), "down", d));
    }
};

// Common scene of the tests: on the 1080 x 1920 screen, A covers x 440 to 640 and y 860 to 1060, B
// the same x range and y 1260 to 1460. The 200 px gap between them belongs to no element.
class EventSystemTest : public uitest::UiFixture {
protected:
    EventSystemTest() {
        // Members are constructed before this body runs, so the address of log is already valid
        // here.
        journal = &log;
        events = &UiBuilder::eventSystem(world);
        canvas = &UiBuilder::canvas(world, "Canvas");
        panel = &UiBuilder::stretched(canvas->transform(), "Panel");
        // A: 200 x 200 around the screen centre (540, 960); B: above it.
        a = &image(panel->transform(), "A", {.5f, .5f}, {0, 0}, {200, 200});
        b = &image(panel->transform(), "B", {.5f, .5f}, {0, 400}, {200, 200});
        ra = &a->object().addComponent<Recorder>();
        rb = &b->object().addComponent<Recorder>();
    }
    // This body runs before log is destroyed, so the global pointer does not outlive the vector it
    // points to.
    ~EventSystemTest() override { journal = nullptr; }

    // Entries in order of delivery. Tests compare the whole list, so an unexpected extra
    // notification fails them just as a missing or misplaced one does.
    Journal log;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    Image* a = nullptr;
    Image* b = nullptr;
    // Non-owning, like the pointers above. A test that destroys an element must not use its
    // pointers afterwards.
    Recorder* ra = nullptr;
    Recorder* rb = nullptr;
};

// Press and release fall into one frame, so a state sampled once per frame would miss both. The
// three notifications still come in order, and nothing stays pressed.
TEST_F(EventSystemTest, TapInOneFrameIsDownUpClick) {
    script.tap({540, 960});
    frame();
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:up@540,960", "A:click@540,960"}));
    EXPECT_FALSE(events->pressed());
}

TEST_F(EventSystemTest, PressAndLaterReleaseOnTheElementIsAClick) {
    script.press({540, 960});
    frame();
    // A press alone sends no up and no click; those wait for the release in a later frame.
    EXPECT_EQ(log, (Journal{"A:down@540,960"}));
    EXPECT_TRUE(events->pressed());
    script.release(1);
    frame(2);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:up@540,960", "A:click@540,960"}));
}

// The offset (6, 8) has length 10, equal to the threshold. The distance must exceed it to start a
// drag, so the release still makes a click, reported at the release point and not at the press.
TEST_F(EventSystemTest, MovementUpToTheThresholdStaysAClick) {
    script.press({540, 960});
    script.moveTo({546, 968}, 1); // exactly 10 px from the press
    script.release(2);
    frame(3);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:up@546,968", "A:click@546,968"}));
}

TEST_F(EventSystemTest, MovementBeyondTheThresholdIsADrag) {
    script.press({540, 960});
    // 5 px is below the threshold, so nothing is sent, but the distance is not lost: the first
    // drag reports 560 - 540 = 20, not 15.
    script.moveTo({545, 960}, 1);
    script.moveTo({560, 960}, 2);
    // Once dragging, the delta counts from the previous position: (570, 965) - (560, 960) = (10,
    // 5).
    script.moveTo({570, 965}, 3);
    // The pointer is still over A here, yet no click follows: a gesture that became a drag ends
    // with up and end.
    script.release(5);
    frame(6);
    EXPECT_EQ(log, (Journal{
                       "A:down@540,960",
                       "A:begin@560,960",
                       // The first drag carries the movement since the press.
                       "A:drag@560,960 d=20,0",
                       "A:drag@570,965 d=10,5",
                       // Frame 4 did not move: no drag.
                       "A:up@570,965",
                       "A:end@570,965",
                   }));
}

TEST_F(EventSystemTest, AuthoredThresholdIsUsed) {
    events->setDragThreshold(30.0f);
    // With 30 px authored, the move of 20 that would start a drag by default does nothing. The
    // next position is 35 px from the press and does, and its delta of 35 includes the 20 held
    // back.
    script.press({540, 960});
    script.moveTo({560, 960}, 1);
    script.moveTo({575, 960}, 2);
    script.release(3);
    frame(4);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:begin@575,960", "A:drag@575,960 d=35,0",
                            "A:up@575,960", "A:end@575,960"}));
}

TEST_F(EventSystemTest, MovementInTheReleaseFrameCountsBeforeTheRelease) {
    script.press({540, 960});
    // Position and release arrive together. The 60 px are handled first, so the gesture turns into
    // a drag before it ends. In the other order this would be a click, since (600, 960) is still
    // inside A.
    script.release({600, 960}, 1);
    frame(2);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:begin@600,960", "A:drag@600,960 d=60,0",
                            "A:up@600,960", "A:end@600,960"}));
}

TEST_F(EventSystemTest, ReleaseOutsideTheElementEndsTheDragWithoutAClick) {
    script.press({540, 960});
    // This point is outside A, but drag, up and end still go to A: the gesture stays with the
    // element that was pressed. The delta is 100 - 540 = -440 and 100 - 960 = -860.
    script.moveTo({100, 100}, 1);
    script.release(2);
    frame(3);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:begin@100,100", "A:drag@100,100 d=-440,-860",
                            "A:up@100,100", "A:end@100,100"}));
}

TEST_F(EventSystemTest, ReleaseOverAnotherElementIsNotAClickOfEither) {
    // A Recorder would take the 400 px movement as a drag, which rules out a click by itself. With
    // ClickOnly in its place, what is left to test is whether press and release share an element.
    a->object().getComponent<Recorder>()->setEnabled(false);
    a->object().addComponent<ClickOnly>();
    b->object().getComponent<Recorder>()->setEnabled(false);
    b->object().addComponent<ClickOnly>();
    script.press({540, 960});
    script.release({540, 1360}, 1);
    frame(2);
    // No drag handler: the movement starts no drag, and the release is over B.
    EXPECT_EQ(log, Journal{});
}

TEST_F(EventSystemTest, PressOnNothingThenReleaseOnAnElementSendsNothing) {
    // No graphic lies at (10, 10), so the press has no target. The later release over A must not
    // adopt A as one: neither up nor click is sent.
    script.press({10, 10});
    script.release({540, 960}, 1);
    frame(2);
    EXPECT_EQ(log, Journal{});
}

TEST_F(EventSystemTest, NotificationsBubbleToTheNearestAncestorThatHandlesEach) {
    // Grandparent handles presses, parent handles clicks, the element handles nothing.
    RectTransform& grand =
        UiBuilder::placed(panel->transform(), "Grand", {0, 0}, {150, 150}, {300, 300});
    grand.object().addComponent<DownOnly>();
    RectTransform& parent = UiBuilder::stretched(grand.transform(), "Parent");
    parent.object().addComponent<ClickOnly>();
    // Leaf is the only graphic of the three, so the tap hits it. Every kind of notification then
    // searches upwards for its own handler: the down passes Leaf and Parent and reaches Grand, the
    // click stops at Parent. The up finds no handler and leaves no entry.
    image(parent.transform(), "Leaf", {.5f, .5f}, {0, 0}, {50, 50});
    script.tap({150, 150});
    frame();
    EXPECT_EQ(log, (Journal{"Grand:down@150,150", "Parent:click@150,150"}));
}

TEST_F(EventSystemTest, ADisabledHandlerPassesTheNotificationUp) {
    RectTransform& holder =
        UiBuilder::placed(panel->transform(), "Holder", {0, 0}, {150, 150}, {300, 300});
    holder.object().addComponent<ClickOnly>();
    Image& leaf = image(holder.transform(), "Leaf", {.5f, .5f}, {0, 0}, {50, 50});
    // A disabled handler counts as absent, so the search goes on to Holder. The single expected
    // entry also shows that the click is delivered once.
    leaf.object().addComponent<ClickOnly>().setEnabled(false);
    script.tap({150, 150});
    frame();
    EXPECT_EQ(log, (Journal{"Holder:click@150,150"}));
}

TEST_F(EventSystemTest, SecondPressWhileDraggingFinishesTheFirstGesture) {
    script.press({540, 960});
    // 40 px is past the threshold, and y = 1000 is still inside A, which ends at 1060.
    script.moveTo({540, 1000}, 1);
    // Released and pressed again inside one frame, on B.
    script.release(2);
    // The press puts the pointer 360 px further in the very frame of the release. That jump
    // belongs to the second gesture: A gets no drag for it, and B's gesture starts with no
    // movement, so its release is a click.
    script.press({540, 1360}, 2);
    script.release(3);
    frame(4);
    EXPECT_EQ(log, (Journal{
                       "A:down@540,960",
                       "A:begin@540,1000",
                       "A:drag@540,1000 d=0,40",
                       // The first gesture ends where its pointer last was.
                       "A:up@540,1000",
                       "A:end@540,1000",
                       "B:down@540,1360",
                       "B:up@540,1360",
                       "B:click@540,1360",
                   }));
}

TEST_F(EventSystemTest, PressWithoutAReleaseInBetweenStartsANewGesture) {
    script.press({540, 960});
    // With no release reported, the first gesture is closed as if released at its last position.
    // That is (540, 960), still over A and never dragged, so A gets a click as well as an up. B's
    // press is then left open, hence pressed() below.
    script.press({540, 1360}, 1);
    frame(2);
    EXPECT_EQ(log,
              (Journal{"A:down@540,960", "A:up@540,960", "A:click@540,960", "B:down@540,1360"}));
    EXPECT_TRUE(events->pressed());
}

TEST_F(EventSystemTest, HandlerThatDestroysItsElementEndsItsNotifications) {
    // A is destroyed while its own press is being delivered. The 140 px move and the release that
    // follow would normally give begin, drag, up and end; with the target gone none of them may be
    // sent.
    ra->onDown = [this](Recorder& r) { world.destroy(&r.object()); };
    script.press({540, 960});
    script.moveTo({540, 1100}, 1);
    script.release(2);
    frame(3);
    EXPECT_EQ(log, (Journal{"A:down@540,960"}));
}

TEST_F(EventSystemTest, HandlerThatHidesAnotherElementMidGesture) {
    // B is hidden during the tap on A. The second tap, at B's centre one frame later, must find no
    // element there.
    ra->onDown = [this](Recorder&) { b->object().setActive(false); };
    script.tap({540, 960});
    script.tap({540, 1360}, 1);
    frame(2);
    EXPECT_EQ(log, (Journal{"A:down@540,960", "A:up@540,960", "A:click@540,960"}));
}

TEST_F(EventSystemTest, NoEventSystemNoNotifications) {
    // Disabling the event system stops delivery and also withdraws it as the current one; enabling
    // it again restores it, without a new object.
    events->setEnabled(false);
    script.tap({540, 960});
    frame();
    EXPECT_EQ(log, Journal{});
    EXPECT_EQ(EventSystem::current(), nullptr);
    events->setEnabled(true);
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventSystemTest, ButtonCallsItsOperationsAndANonInteractableOneSwallowsTheClick) {
    RectTransform& holder =
        UiBuilder::placed(panel->transform(), "Holder", {0, 0}, {150, 150}, {300, 300});
    holder.object().addComponent<ClickOnly>();
    Image& face = image(holder.transform(), "Face", {.5f, .5f}, {0, 0}, {100, 100});
    Button& button = face.object().addComponent<Button>();
    int calls = 0;
    // The two operations add 1 and 10, so 11 means that each ran exactly once; a double call of
    // the first would give 12.
    button.onClick.add([&calls]() { ++calls; });
    button.onClick.add([&calls]() { calls += 10; });
    script.tap({150, 150});
    frame();
    EXPECT_EQ(calls, 11);
    // The button no longer calls its operations but still takes the click, so Holder's ClickOnly
    // logs nothing. This differs from a disabled handler, which lets the click pass to the
    // ancestor.
    button.setInteractable(false);
    script.tap({150, 150});
    frame();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(log, Journal{});
}

} // namespace
