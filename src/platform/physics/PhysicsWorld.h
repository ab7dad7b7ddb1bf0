// The physics world: colliders, bodies, events and casts (Bullet underneath).
#pragma once

#include "platform/core/System.h"

namespace platform {

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world) : System(world) {}

    // One fixed step of the simulation; events are collected, not dispatched.
    void step(float dt);
    // Sends the events collected by the last step to the behaviours.
    void dispatchEvents();
};

} // namespace platform
