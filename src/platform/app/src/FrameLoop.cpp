// The order of a frame. Every stage of every subsystem is called from here and nowhere else.
#include "platform/app/FrameLoop.h"

#include "platform/app/AppActivity.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <utility>

namespace platform {

void FrameLoop::setTrace(std::function<void(Step)> trace) {
    trace_ = std::move(trace);
}

void FrameLoop::runFrame(double realDelta) {
    World& w = world_;
    // Game code that asks for the current world gets this one while it runs.
    World::Running running(w);
    auto mark = [this](Step step) {
        if (trace_) {
            trace_(step);
        }
    };
    // 1 time
    mark(Step::Time);
    w.time().beginFrame(realDelta);
    // 2 input poll
    mark(Step::InputPoll);
    w.system<Pointer>().poll();
    w.system<Keyboard>().poll();
    // 3 each fixed step: its hooks, the physics step, then its sensor and contact events
    while (w.time().beginFixedStep()) {
        mark(Step::FixedStepHooks);
        w.runPhysicsStepHooks();
        if (auto* physics = w.findSystem<PhysicsWorld>()) {
            mark(Step::PhysicsStep);
            physics->step(w.time().fixedStep());
            mark(Step::PhysicsEvents);
            physics->dispatchEvents();
        }
        w.time().endFixedStep();
    }
    // 4 UI event dispatch
    mark(Step::UiEvents);
    w.system<UiSystem>().dispatch();
    // 5 pending onBegin
    mark(Step::PendingBegins);
    w.runPendingBegins();
    // 6 onFrame
    mark(Step::Frame);
    w.runFrameHooks();
    // 7 asynchronous scene loads advance
    mark(Step::SceneLoads);
    w.system<SceneManager>().update();
    // 8 routines resume
    mark(Step::Routines);
    w.resumeRoutines();
    // 9 the navigation crowd moves its agents (after the routines set destinations)
    if (auto* nav = w.findSystem<NavMesh>()) {
        mark(Step::Crowd);
        nav->update(w.time().delta());
    }
    // 10 onLateFrame
    mark(Step::LateFrame);
    w.runLateFrameHooks();
    // 11 drawing: the debug markers and overlay labels of this frame are
    // collected first, so that the renderer draws them over the scene
    w.system<DebugDraw>().clear();
    mark(Step::DrawDebug);
    w.runDrawDebug();
    mark(Step::OverlayGui);
    w.runOverlayGui();
    mark(Step::Draw);
    w.system<Renderer>().draw();
    // 12 sound: the window's focus mutes; the frame's real time drives the
    // rate limits and a capture's mixing (a device mixes on its own thread)
    if (auto* audio = w.findSystem<Audio>()) {
        mark(Step::Sound);
        audio->setFocusMuted(!w.system<AppActivity>().focused());
        audio->advance(w.time().realDelta());
    }
    // 13 deferred destruction (onTeardown of what was destroyed)
    mark(Step::Destruction);
    w.flushDestruction();
}

} // namespace platform
