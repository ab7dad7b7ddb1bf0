// One frame recorded whole, in one list: the loop's steps as it tells them and
// every hook they call, with zero and with three fixed steps; then the order
// within a stage for each way a behaviour comes to run.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using Journal = std::vector<std::string>;
// The list that note appends to. It is null outside the recorded frame, so the frames a test runs
// to set things up leave no entries. The pointer does not own its vector: whoever sets it clears
// it again before that vector goes out of scope.
Journal* journal = nullptr;

void note(const std::string& what) {
    if (journal != nullptr) {
        journal->push_back(what);
    }
}

// The square brackets keep a step of the loop apart from a hook, which is noted as "label:hook",
// when both stand in the same list. The switch has no default, so a compiler that checks enum
// switches can report a step added to FrameLoop but not named here.
const char* nameOf(FrameLoop::Step step) {
    switch (step) {
    case FrameLoop::Step::Time:
        return "[time]";
    case FrameLoop::Step::InputPoll:
        return "[input poll]";
    case FrameLoop::Step::FixedStepHooks:
        return "[fixed step]";
    case FrameLoop::Step::PhysicsStep:
        return "[physics step]";
    case FrameLoop::Step::PhysicsEvents:
        return "[physics events]";
    case FrameLoop::Step::UiEvents:
        return "[ui events]";
    case FrameLoop::Step::PendingBegins:
        return "[pending begins]";
    case FrameLoop::Step::Frame:
        return "[frame]";
    case FrameLoop::Step::SceneLoads:
        return "[scene loads]";
    case FrameLoop::Step::Routines:
        return "[routines]";
    case FrameLoop::Step::Crowd:
        return "[crowd]";
    case FrameLoop::Step::LateFrame:
        return "[late frame]";
    case FrameLoop::Step::DrawDebug:
        return "[draw debug]";
    case FrameLoop::Step::OverlayGui:
        return "[overlay gui]";
    case FrameLoop::Step::Draw:
        return "[draw]";
    case FrameLoop::Step::Sound:
        return "[sound]";
    case FrameLoop::Step::Destruction:
        return "[destruction]";
    }
    return "?";
}

// Records every hook under its label.
class Probe : public Behaviour, public PointerDownHandler {
    PLATFORM_COMPONENT(Probe)
public:
    Probe() = default;
    // A copy takes over the label alone. destroySelf and routine are not in the initialiser list,
    // so they fall back to false in the copy.
    Probe(const Probe& o) : Behaviour(o), PointerDownHandler(o), label(o.label) {}

    std::string label;
    bool destroySelf = false;
    // Read in onBegin, so it has to be set between adding the component and the frame that runs
    // its pending begin.
    bool routine = false;

    void onBegin() override {
        note(label + ":begin");
        if (routine) {
            startRoutine(everyFrame(this));
        }
    }
    void onFrame() override {
        note(label + ":frame");
        if (destroySelf) {
            // The destruction is put off to the end of the frame: afterFixedSteps still expects
            // the late, debug and overlay hooks of this object, and its teardown under
            // "[destruction]".
            world().destroy(&object());
        }
    }
    void onLateFrame() override { note(label + ":late"); }
    void onPhysicsStep() override { note(label + ":physicsStep"); }
    void onSensorEnter(Collider&) override { note(label + ":sensorEnter"); }
    void onContactEnter(const Collision&) override { note(label + ":contactEnter"); }
    void onDrawDebug() override { note(label + ":drawDebug"); }
    void onOverlayGui() override { note(label + ":overlayGui"); }
    void onTeardown() override { note(label + ":teardown"); }
    void onPointerDown(const PointerEventData&) override { note(label + ":pointerDown"); }

private:
    // Waits before the first note, so starting it in onBegin records nothing, and each resumption
    // after that adds one entry. The loop has no end of its own. The coroutine keeps the pointer
    // and not the probe, so it must not be resumed once the probe is gone.
    static Routine everyFrame(Probe* self) {
        while (true) {
            co_await NextFrame{};
            note(self->label + ":routine");
        }
    }
};

class FrameOrderTest : public ::testing::Test {
protected:
    // Builds the scene in a fixed order, button, ship, ball, and the expected lists rely on it
    // because hooks within a stage follow creation order. The trace goes through note like the
    // probes do, which is what puts steps and hooks into one list in the order they happen.
    FrameOrderTest() : script(world.system<Pointer>().useSource<ScriptedPointer>()) {
        loop.setTrace([](FrameLoop::Step s) { note(nameOf(s)); });
        world.system<NavMesh>();
        UiBuilder::eventSystem(world);
        Canvas& canvas = UiBuilder::canvas(world, "Canvas");
        auto& button =
            UiBuilder::placed(canvas.transform(), "Button", {0.5f, 0.5f}, {0, 0}, {400, 400});
        button.object().addComponent<Image>();
        probe(button.object(), "button");

        // A ship's trigger with a small moving trigger inside it: an enter at the first step.
        SceneObject& ship = world.create("ship");
        ship.addComponent<SphereCollider>(1.5f).setTrigger(true);
        probe(ship, "ship").routine = true;
        // The boat and the ground below carry no probe, so each touching pair gives one entry,
        // from the ship or from the ball.
        SceneObject& boat = world.create("boat");
        boat.addComponent<SphereCollider>(0.3f).setTrigger(true);
        boat.addComponent<Rigidbody>().setKinematic(true);
        // A ball touching the ground: a contact at the first step.
        SceneObject& ground = world.create("ground");
        // Fifty units along x keeps the ground and the ball clear of the ship and the boat, so the
        // two pairs do not mix their events.
        ground.transform().setPosition(Vec3(50, 0, 0));
        ground.addComponent<BoxCollider>(Vec3(20, 1, 20));
        SceneObject& ball = world.create("ball");
        ball.transform().setPosition(Vec3(50, 0.99f, 0));
        ball.addComponent<SphereCollider>(0.5f);
        ball.addComponent<Rigidbody>();
        probe(ball, "ball");

        world.system<SceneManager>().add("Next", [](World&) { note("scene step"); });
        // Everything begins in a frame without fixed steps, before the recorded one.
        world.screen().width = 1080;
        world.screen().height = 1920;
        loop.runFrame(0.0);
    }
    ~FrameOrderTest() override { journal = nullptr; }

    Probe& probe(SceneObject& o, const std::string& label) {
        auto& p = o.addComponent<Probe>();
        p.label = label;
        return p;
    }

    // The recorded frame: a probe created just before it (its onBegin pending)
    // that destroys itself in onFrame, a scene load in progress, and a press
    // and release on the button inside the frame.
    Journal recordFrame(double delta) {
        Probe& late = probe(world.create("late"), "late");
        late.destroySelf = true;
        world.system<SceneManager>().loadAsync("Next");
        // The centre of the 1080 x 1920 screen set in the constructor, which is where the button
        // is hit.
        script.tap({540, 960});
        journal = &log;
        loop.runFrame(delta);
        journal = nullptr;
        return log;
    }

    // The order of these members matters: loop and script are initialised from world, so world
    // must be declared before them. It is also destroyed after them.
    World world;
    FrameLoop loop{world};
    ScriptedPointer& script;
    Journal log;
};

// Every stage after the fixed steps, as one frame runs them.
Journal afterFixedSteps() {
    // Probes appear in creation order within each stage, with the late one last. It asks for its
    // destruction in "late:frame" and still gets its later hooks. The press shows up before the
    // pending begins, and the routine resumes after the scene load. No "[sound]" entry is expected
    // from this world.
    return {
        "[ui events]",      "button:pointerDown",
        "[pending begins]", "late:begin",
        "[frame]",          "button:frame",
        "ship:frame",       "ball:frame",
        "late:frame",       "[scene loads]",
        "scene step",       "[routines]",
        "ship:routine",     "[crowd]",
        "[late frame]",     "button:late",
        "ship:late",        "ball:late",
        "late:late",        "[draw debug]",
        "button:drawDebug", "ship:drawDebug",
        "ball:drawDebug",   "late:drawDebug",
        "[overlay gui]",    "button:overlayGui",
        "ship:overlayGui",  "ball:overlayGui",
        "late:overlayGui",  "[draw]",
        "[destruction]",    "late:teardown",
    };
}

// A delta of zero gives no fixed step, here or in the set-up frame, so the overlapping pairs are
// not reported and no sensor or contact entry may appear.
TEST_F(FrameOrderTest, FrameWithoutFixedSteps) {
    Journal want = {"[time]", "[input poll]"};
    for (const auto& s : afterFixedSteps()) {
        want.push_back(s);
    }
    EXPECT_EQ(recordFrame(0.0), want);
}

TEST_F(FrameOrderTest, FrameWithThreeFixedSteps) {
    Journal want = {"[time]", "[input poll]"};
    for (int step = 0; step < 3; ++step) {
        // The late probe has no physicsStep entry in any of the three steps: its onBegin is still
        // pending, and pending begins run after the fixed steps.
        for (const char* s : {"[fixed step]", "button:physicsStep", "ship:physicsStep",
                              "ball:physicsStep", "[physics step]", "[physics events]"}) {
            want.push_back(s);
        }
        // The pairs start to touch in the first step and stay together, so the enter hooks come
        // once. In the second and third steps "[physics events]" is followed by nothing.
        if (step == 0) {
            want.push_back("ship:sensorEnter");
            want.push_back("ball:contactEnter");
        }
    }
    for (const auto& s : afterFixedSteps()) {
        want.push_back(s);
    }
    // The extra 1e-4 seconds carries the total past the end of the third step, so that rounding in
    // the sum cannot leave it just short and give two steps.
    EXPECT_EQ(recordFrame(3.0 * static_cast<double>(Time::kFixedStep) + 1e-4), want);
}

// Notes its label in onFrame; runs once, in its first onFrame, what it is given.
class Tick : public Behaviour {
    PLATFORM_COMPONENT(Tick)
public:
    std::string label;
    std::function<void(Tick&)> once;

    void onFrame() override {
        note(label);
        if (once) {
            // Emptied for sure: a moved-from std::function may keep its target.
            auto f = std::exchange(once, nullptr);
            // Called through the local f, so the callable stays alive until it returns, even if
            // its body gives once a new value.
            f(*this);
        }
    }
};

Tick& tick(SceneObject& o, const std::string& label) {
    auto& t = o.addComponent<Tick>();
    t.label = label;
    return t;
}

struct OrderCase {
    const char* what;
    // Builds the objects; runs frames of its own between changes.
    std::function<void(World&, FrameLoop&)> setup;
    // The labels of one single frame, recorded after the set-up and one further frame.
    Journal want;
};

// Each case sets up its objects in its own way and then compares one settled frame. The shared
// rule is that the place in a stage comes from creation, and that an explicit execution order
// overrides it.
TEST(FrameOrderTableTest, OrderWithinAStageIsCreationOrderThenExecutionOrder) {
    const std::vector<OrderCase> cases = {
        {"created active",
         [](World& w, FrameLoop&) {
             tick(w.create("a"), "a");
             tick(w.create("b"), "b");
             tick(w.create("c"), "c");
         },
         {"a", "b", "c"}},
        {"created inactive and activated later",
         [](World& w, FrameLoop& loop) {
             SceneObject& a = w.create("a");
             // The frame below runs with b and c alone. Activating a afterwards puts it back in
             // front of them, so the time of activation does not count.
             a.setActive(false);
             tick(a, "a");
             tick(w.create("b"), "b");
             tick(w.create("c"), "c");
             loop.runFrame(0.0);
             a.setActive(true);
         },
         {"a", "b", "c"}},
        {"disabled then enabled again",
         [](World& w, FrameLoop& loop) {
             Tick& a = tick(w.create("a"), "a");
             tick(w.create("b"), "b");
             tick(w.create("c"), "c");
             loop.runFrame(0.0);
             // One frame passes without a. Once enabled again it returns to its old place and is
             // not added at the end.
             a.setEnabled(false);
             loop.runFrame(0.0);
             a.setEnabled(true);
         },
         {"a", "b", "c"}},
        {"a template copy",
         [](World& w, FrameLoop&) {
             // The template comes before a but does not run itself. Its copy is placed by the
             // moment of instantiate, between a and b, and brings the label along.
             SceneObject& t = w.createTemplate("template");
             tick(t, "copy");
             tick(w.create("a"), "a");
             w.instantiate(t);
             tick(w.create("b"), "b");
         },
         {"a", "copy", "b"}},
        {"created inside onFrame",
         [](World& w, FrameLoop& loop) {
             // The new object is made during the set-up frame, while the list is being run, and
             // ends up last. Since once is emptied by then, the later frames do not make a second
             // one.
             tick(w.create("a"), "a").once = [](Tick& self) {
                 tick(self.world().create("made"), "made");
             };
             tick(w.create("b"), "b");
             loop.runFrame(0.0);
         },
         {"a", "b", "made"}},
        {"explicit execution order",
         [](World& w, FrameLoop&) {
             // Lower numbers run first: c at -1, then b with the default, then a at 1, the reverse
             // of their creation.
             tick(w.create("a"), "a").setExecutionOrder(1);
             tick(w.create("b"), "b");
             tick(w.create("c"), "c").setExecutionOrder(-1);
         },
         {"c", "b", "a"}},
        {"execution order changed after the first frame",
         [](World& w, FrameLoop& loop) {
             Tick& a = tick(w.create("a"), "a");
             tick(w.create("b"), "b");
             loop.runFrame(0.0);
             // The change takes effect on an object that has already run: a was created first and
             // now comes after b.
             a.setExecutionOrder(5);
         },
         {"b", "a"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        // No trace is set on this loop, so the log holds the labels of the Ticks and no steps.
        FrameLoop loop(world);
        c.setup(world, loop);
        // Pending begins run in this frame; the next one is recorded.
        loop.runFrame(0.0);
        Journal log;
        journal = &log;
        loop.runFrame(0.0);
        journal = nullptr;
        EXPECT_EQ(log, c.want);
    }
}

} // namespace
