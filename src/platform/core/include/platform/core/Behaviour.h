// A behaviour: a component that receives the lifecycle hooks of the frame loop.
//
// Hooks (override only what you need; never call the base version: a base
// per-frame hook tells the loop that this behaviour does not use it, and the
// loop stops calling it):
//   onCreate       once, when the object is first live (created active, or first activated).
//                  Every component of the object exists; fields are set.
//   onEnable       each time it becomes enabled on a live object (after onCreate the first time).
//   onDisable      each time it stops being enabled or live (before onTeardown at destruction).
//   onBegin        once, in the frame loop, before its first onFrame.
//   onFrame        every frame, after the UI events and pending onBegins.
//   onLateFrame    every frame after every onFrame and the routines.
//   onPhysicsStep  every fixed step, before the physics step.
//   onSensorEnter  a collider started overlapping a trigger of this object, or this
//                  object's trigger started overlapping another collider.
//   onContactEnter, onContactExit
//                  a solid contact began or ended.
//   onTeardown     at destruction (end of frame) or when its scene is unloaded, if onCreate ran.
//   onDrawDebug, onOverlayGui
//                  in the drawing stage.
//
// Order within a stage: behaviours run in the order they were created (added
// to their object, or copied with a template, in the template's order), lower
// execution order first. An object created inactive and activated later, or a
// behaviour disabled and enabled again, keeps its place; one created inside a
// hook runs in the following frames, after those created before it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace platform {

struct WorldInsides;
class Collider;
struct Collision;

class Behaviour : public Component {
public:
    enum Hook : std::uint8_t {
        kFrame = 1,
        kLateFrame = 2,
        kPhysicsStep = 4,
        kDrawDebug = 8,
        kOverlayGui = 16,
    };

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onBegin() {}
    virtual void onFrame() { unusedHooks_ |= kFrame; }
    virtual void onLateFrame() { unusedHooks_ |= kLateFrame; }
    virtual void onPhysicsStep() { unusedHooks_ |= kPhysicsStep; }
    virtual void onSensorEnter(Collider& other) { (void)other; }
    virtual void onContactEnter(const Collision& collision) { (void)collision; }
    virtual void onContactExit(const Collision& collision) { (void)collision; }
    virtual void onTeardown() {}
    virtual void onDrawDebug() { unusedHooks_ |= kDrawDebug; }
    virtual void onOverlayGui() { unusedHooks_ |= kOverlayGui; }

    // Runs the routine up to its first wait; it then resumes in the routine stage.
    // On an object that is not live the routine is not started (logged) and the handle is empty.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    bool begun() const { return begun_; }

    // Runs this behaviour's hooks before those of a higher order, after those of
    // a lower one, in every stage (0 by default; copies keep it).
    void setExecutionOrder(int order);
    int executionOrder() const { return executionOrder_; }

protected:
    Behaviour() { behaviour_ = this; }
    Behaviour(const Behaviour& other) : Component(other), executionOrder_(other.executionOrder_) {
        behaviour_ = this;
    }

private:
    friend class World;
    friend struct WorldInsides;

    // The world's count of creations when this one was created.
    std::uint64_t creation_ = 0;
    int executionOrder_ = 0;
    // Its routines that have not stopped (World keeps them).
    detail::RoutineLink* routines_ = nullptr;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool begun_ = false;
    bool pendingBegin_ = false;
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t listed_ = 0;
};

} // namespace platform
