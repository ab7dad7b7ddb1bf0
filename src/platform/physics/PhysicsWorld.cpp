// The physics world.
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsWorld::step(float dt) { (void)dt; }

void PhysicsWorld::dispatchEvents() {}

} // namespace platform
