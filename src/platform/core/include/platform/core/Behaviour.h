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
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace platform {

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

protected:
    Behaviour() { behaviour_ = this; }
    Behaviour(const Behaviour& other) : Component(other) { behaviour_ = this; }

private:
    friend class World;

    bool created_ = false;
    bool enabledCalled_ = false;
    bool begun_ = false;
    bool pendingBegin_ = false;
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t listed_ = 0;
};

} // namespace platform
