// A boat's travel in physics steps and its cancellation by an opposing boat.
#include "game/BoatID.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <cassert>

void BoatID::onCreate() {
    rb = object().getComponent<platform::Rigidbody>();
    assert(rb && "BoatID: the boat template needs a kinematic Rigidbody on its root");
}

void BoatID::onEnable() {
    needDestroy = false;
}

void BoatID::onPhysicsStep() {
    if (needDestroy) {
        object().setActive(false);
        return;
    }
    const platform::Vec3 d = needPos - transform().position();
    if (glm::dot(d, d) <= 0.1f) {
        return;
    }
    platform::Rigidbody* body = rb.get();
    if (body == nullptr) {
        return;
    }
    const float step = speed * world().time().fixedStep();
    body->movePosition(platform::math::moveTowards(body->position(), needPos, step));
    body->moveRotation(platform::math::lookRotation(needPos - transform().position()));
}

void BoatID::onSensorEnter(platform::Collider& other) {
    MeetObject(other.object());
}

void BoatID::MeetObject(platform::SceneObject& other) {
    if (!other.compareTag("Boat")) {
        return;
    }
    const BoatID* o = other.getComponent<BoatID>();
    if (o != nullptr && o->spawnFrom == spawnTo && o->spawnTo == spawnFrom) {
        needDestroy = true;
    }
}
