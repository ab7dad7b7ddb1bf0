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

namespace platform {

void FrameLoop::runFrame(double realDelta) {
    World& w = world_;
    // Game code that asks for the current world gets this one while it runs.
    World::Running running(w);
    // 1 time
    w.time().beginFrame(realDelta);
    // 2 input poll
    w.system<Pointer>().poll();
    w.system<Keyboard>().poll();
    // 3 fixed steps: hooks, the physics step, then its sensor and contact events
    while (w.time().beginFixedStep()) {
        w.runPhysicsStepHooks();
        if (auto* physics = w.findSystem<PhysicsWorld>()) {
            physics->step(w.time().fixedStep());
            physics->dispatchEvents();
        }
        w.time().endFixedStep();
    }
    // 4 UI event dispatch
    w.system<UiSystem>().dispatch();
    // 5 pending onBegin
    w.runPendingBegins();
    // 6 onFrame
    w.runFrameHooks();
    // 7 asynchronous scene loads advance, then routines resume
    w.system<SceneManager>().update();
    w.resumeRoutines();
    // 7b the navigation crowd moves its agents (after the routines set destinations)
    if (auto* nav = w.findSystem<NavMesh>()) {
        nav->update(w.time().delta());
    }
    // 8 onLateFrame
    w.runLateFrameHooks();
    // 9 drawing: the debug markers and overlay labels of this frame are
    // collected first, so that the renderer draws them over the scene
    w.system<DebugDraw>().clear();
    w.runDrawDebug();
    w.runOverlayGui();
    w.system<Renderer>().draw();
    // 9b sound: the window's focus mutes; the frame's real time drives the
    // rate limits and a capture's mixing (a device mixes on its own thread)
    if (auto* audio = w.findSystem<Audio>()) {
        audio->setFocusMuted(!w.system<AppActivity>().focused());
        audio->advance(w.time().realDelta());
    }
    // 10 deferred destruction
    w.flushDestruction();
}

} // namespace platform
