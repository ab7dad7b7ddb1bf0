// Timed actions: each moment in game time, under a zero time scale, on call,
// the destruction targets, and what stops a pending action.
#include "ToolkitFixture.h"
#include "engine/WaitAndDestory.h"
#include "engine/WaitAndExecute.h"
#include "engine/execution/ExecuteEvent.h"
#include "engine/execution/MakeDestroy.h"

using engine::WaitAndDestory;
using engine::WaitAndExecute;
using engine::execution::ExecuteEvent;
using engine::execution::Execution;
using engine::execution::MakeDestroy;
using toolkittest::Probe;

namespace {

// Drives timed behaviours with frames of 0.1 s and counts their effect through a Probe, or watches
// objects vanish through Ref handles that turn false once their target is destroyed. The first
// frame after creation starts a wait, so the frame counts in the tests are one frame plus the
// delay. Destruction takes effect at the end of a frame, which is why a frame is run before a
// handle is checked.
class TimedActionsTest : public toolkittest::ToolkitTest {
protected:
    // An ExecuteEvent calling probe.Hit, created as a scene load creates it.
    ExecuteEvent& addExecuteEvent(Execution::ExcuteOn on, float wait = 1.0f) {
        // The hooks wait until the batch ends on return, so they see the moment, the delay and the
        // listener set below. Without it an AtCreation action would run with default fields and an
        // empty event. It also means that such an action has already run when the caller gets the
        // reference.
        platform::World::HookBatch batch(world);
        auto& o = world.create("timer");
        auto& e = o.addComponent<ExecuteEvent>();
        e._excuteOn = on;
        e._timeWaiting = wait;
        e._onExecute.add(probe, &Probe::Hit);
        return e;
    }

    // Built after the base fixture, so world already exists here. It sits on an object of its own,
    // so destroying a timer leaves the counter intact.
    Probe* probe = &world.create("target").addComponent<Probe>();
};

TEST_F(TimedActionsTest, EachMomentRunsTheActionOnceAtItsTime) {
    const struct {
        Execution::ExcuteOn on;
        int callsAfterCreation;
        int callsAfterFirstFrame;
    } rows[] = {
        {Execution::ExcuteOn::AtCreation, 1, 1},
        {Execution::ExcuteOn::AtFirstFrame, 0, 1},
        {Execution::ExcuteOn::WaitAndExcute, 0, 0},
        {Execution::ExcuteOn::OnCall, 0, 0},
    };
    for (const auto& row : rows) {
        probe->calls = 0;
        auto& e = addExecuteEvent(row.on);
        EXPECT_EQ(probe->calls, row.callsAfterCreation) << static_cast<int>(row.on);
        frame(0.1);
        EXPECT_EQ(probe->calls, row.callsAfterFirstFrame) << static_cast<int>(row.on);
        // Forty frames are 4 s of game time, well past the 1 s wait, which leaves room for a wrong
        // second call to show.
        frames(40, 0.1);
        const int expected = row.on == Execution::ExcuteOn::OnCall ? 0 : 1;
        EXPECT_EQ(probe->calls, expected) << static_cast<int>(row.on) << ": never again by itself";
        // The old timer is removed before the next row, so that it cannot add to that row's count.
        world.destroy(&e.object());
        frame(0.1);
    }
}

TEST_F(TimedActionsTest, DefaultsRunAtTheFirstFrame) {
    // Made outside any world, so no hook runs and the fields show their plain defaults.
    Execution plain;
    EXPECT_EQ(plain._excuteOn, Execution::ExcuteOn::AtFirstFrame);
    EXPECT_FLOAT_EQ(plain._timeWaiting, 1.0f);
    MakeDestroy destroy;
    EXPECT_EQ(destroy._excuteOn, Execution::ExcuteOn::AtFirstFrame);
}

TEST_F(TimedActionsTest, AWaitRunsInTheFirstFrameAtWhichItsGameTimeHasPassed) {
    addExecuteEvent(Execution::ExcuteOn::WaitAndExcute, 2.5f);
    frame(0.1); // the first frame: the wait starts here
    // Taken after the first frame, because the delay is measured from that frame and not from
    // creation.
    const double begun = world.time().time();
    frames(24, 0.1);
    EXPECT_EQ(probe->calls, 0) << "2.4 s have passed";
    // The 25th frame after begun reaches 2.5 s and the 26th reaches 2.6 s. The bounds below accept
    // the call at the 25th alone, and the 1e-6 allows for rounding in the summed steps.
    frames(2, 0.1);
    ASSERT_EQ(probe->calls, 1);
    EXPECT_GE(probe->lastTime - begun, 2.5 - 1e-6);
    EXPECT_LT(probe->lastTime - begun, 2.6 - 1e-6);
}

TEST_F(TimedActionsTest, NothingFiresWhileTheTimeScaleIsZero) {
    addExecuteEvent(Execution::ExcuteOn::WaitAndExcute, 0.5f);
    auto& wait = world.create("later").addComponent<WaitAndExecute>();
    wait._time = 0.5f;
    wait._action.add(probe, &Probe::Hit);
    auto& doomed = world.create("doomed");
    doomed.addComponent<WaitAndDestory>()._timeWaiting = 0.5f;
    platform::Ref<platform::SceneObject> rdoomed(doomed);
    // One frame at normal speed starts all three waits before the clock is stopped.
    frame(0.1);
    world.time().setTimeScale(0.0f);
    // These frames last 10 s of real time, twenty times the delays, but add no game time.
    frames(100, 0.1);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(rdoomed);
    world.time().setTimeScale(1.0f);
    // Six frames give 0.6 s of game time, enough for the 0.5 s waits. The two calls come from the
    // ExecuteEvent and the WaitAndExecute.
    frames(6, 0.1);
    EXPECT_EQ(probe->calls, 2);
    EXPECT_FALSE(rdoomed);
}

TEST_F(TimedActionsTest, OnCallRunsEachTimeItIsCalled) {
    auto& e = addExecuteEvent(Execution::ExcuteOn::OnCall);
    frames(3, 0.1);
    e.OnExecuting();
    e.OnExecuting();
    // Three frames went by without a call, so both calls come from the lines above.
    EXPECT_EQ(probe->calls, 2);
    // Any moment may also be called by hand.
    auto& first = addExecuteEvent(Execution::ExcuteOn::AtFirstFrame);
    frame(0.1);
    first.OnExecuting();
    // The AtFirstFrame action ran by itself in the frame and again by hand, which adds two to the
    // earlier two.
    EXPECT_EQ(probe->calls, 4);
}

TEST_F(TimedActionsTest, AnEmptyEventOrEmptyTargetsDoNothing) {
    auto& o = world.create("empty");
    o.addComponent<ExecuteEvent>();
    o.addComponent<MakeDestroy>();
    // Both components keep the default moment, AtFirstFrame, so these frames do reach their
    // actions with nothing set.
    frames(2, 0.1);
    EXPECT_FALSE(o.destroyed());
    EXPECT_FALSE(errorLogged());
}

TEST_F(TimedActionsTest, MakeDestroyDestroysItsTargetsAtTheEndOfTheFrame) {
    // Bit values, so that a row can fill both target fields at once.
    enum Set { kObject = 1, kComponent = 2, kGameObject = 4 };
    const struct {
        const char* name;
        int set;
    } rows[] = {
        {"only _destroyObject (an object)", kObject},
        {"only _destroyObject (a behaviour)", kComponent},
        {"only _gameObject", kGameObject},
        {"both", kObject | kGameObject},
    };
    for (const auto& row : rows) {
        auto& a = world.create("a");
        auto& child = world.create("a child", a.transform());
        auto& b = world.create("b");
        auto& behaviourHolder = world.create("holder");
        auto& behaviour = behaviourHolder.addComponent<Probe>();
        auto& d = world.create("destroyer").addComponent<MakeDestroy>();
        // OnCall keeps the frame below from running the action a second time, so the effect comes
        // from the direct call.
        d._excuteOn = Execution::ExcuteOn::OnCall;
        if ((row.set & kObject) != 0) {
            d._destroyObject = &a;
        }
        if ((row.set & kComponent) != 0) {
            d._destroyObject = &behaviour;
        }
        if ((row.set & kGameObject) != 0) {
            d._gameObject = &b;
        }
        d.OnExecuting();
        EXPECT_FALSE(a.destroyed() || b.destroyed()) << row.name << ": deferred";
        // The handles are made while everything is still alive; after the frame the plain
        // references to destroyed targets must not be used.
        platform::Ref<platform::SceneObject> ra(a), rc(child), rb(b), rh(behaviourHolder);
        platform::Ref<Probe> rbeh(behaviour);
        frame(0.1);
        EXPECT_EQ(!ra, (row.set & kObject) != 0) << row.name;
        EXPECT_EQ(!rc, (row.set & kObject) != 0) << row.name << ": children go along";
        EXPECT_EQ(!rb, (row.set & kGameObject) != 0) << row.name;
        // _destroyObject accepts an object or a single behaviour, and in the second case the Probe
        // goes while its holder stays.
        EXPECT_EQ(!rbeh, (row.set & kComponent) != 0) << row.name;
        EXPECT_TRUE(rh) << row.name << ": destroying a behaviour keeps its object";
        for (auto* o : {ra.get(), rb.get(), rh.get(), &d.object()}) {
            world.destroy(o);
        }
        frame(0.1);
    }
}

TEST_F(TimedActionsTest, WaitAndDestoryRemovesItsObjectOneSecondAfterItsFirstFrame) {
    auto& o = world.create("buoy");
    auto& child = world.create("light", o.transform());
    o.addComponent<WaitAndDestory>();
    platform::Ref<platform::SceneObject> ro(o), rc(child);
    frame(0.1);
    // Together with the first frame this makes 0.9 s of waiting, so the object must still be
    // there; two more frames pass the 1 s mark.
    frames(9, 0.1);
    EXPECT_TRUE(ro);
    frames(2, 0.1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
}

TEST_F(TimedActionsTest, WaitAndExecuteRaisesOnceThenRemovesOnlyItself) {
    auto& o = world.create("host");
    auto& other = o.addComponent<Probe>();
    platform::EventList action;
    action.add(probe, &Probe::Hit);
    auto& w = o.addComponent<WaitAndExecute>(true, 0.3f, action);
    platform::Ref<WaitAndExecute> rw(w);
    frames(5, 0.1);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(rw) << "the behaviour removed itself";
    EXPECT_FALSE(o.destroyed());
    // The Probe on the same object is still found, so the behaviour removed itself and not its
    // host.
    EXPECT_EQ(o.getComponent<Probe>(), &other);
    frames(20, 0.1);
    EXPECT_EQ(probe->calls, 1);

    // Without an action it still removes itself.
    auto& bare = world.create("bare").addComponent<WaitAndExecute>();
    platform::Ref<WaitAndExecute> rbare(bare);
    frames(12, 0.1);
    EXPECT_FALSE(rbare);
}

TEST_F(TimedActionsTest, WaitAndExecuteNotInStartNeverRaises) {
    auto& w = world.create("idle").addComponent<WaitAndExecute>();
    w._inStart = false;
    w._action.add(probe, &Probe::Hit);
    platform::Ref<WaitAndExecute> rw(w);
    // 4 s pass with no call and no self-removal, as the wait is never begun.
    frames(40, 0.1);
    EXPECT_EQ(probe->calls, 0);
    EXPECT_TRUE(rw);
}

TEST_F(TimedActionsTest, DestroyingOrDeactivatingBeforeTheDelayCancelsTheAction) {
    auto& e = addExecuteEvent(Execution::ExcuteOn::WaitAndExcute, 1.0f);
    auto& w = world.create("host").addComponent<WaitAndExecute>();
    w._action.add(probe, &Probe::Hit);
    // The first frame starts both waits and the next two use 0.2 s, so the actions are pending
    // when they are cut off.
    frames(3, 0.1);
    // Two ways to cancel: here the behaviour alone is destroyed, while for w the whole object is
    // made inactive.
    world.destroy(&e);
    w.object().setActive(false);
    frames(20, 0.1);
    EXPECT_EQ(probe->calls, 0);
}

} // namespace
