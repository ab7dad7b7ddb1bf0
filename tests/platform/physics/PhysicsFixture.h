// Shared pieces of the physics tests: a headless application stepping one fixed
// step per frame, a behaviour that records what physics told it, and builders
// for the objects the game uses (static ship triggers, kinematic boats).
#pragma once

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace platform;

class Recorder : public Behaviour {
    PLATFORM_COMPONENT(Recorder)
public:
    std::vector<std::string> sensors;
    std::vector<std::string> contactEnters;
    std::vector<std::string> contactExits;
    Collision lastContact;
    // Runs after recording a sensor enter.
    std::function<void(Recorder&, Collider&)> onSensor;

    void onSensorEnter(Collider& other) override {
        sensors.push_back(other.object().name());
        if (onSensor) {
            onSensor(*this, other);
        }
    }
    void onContactEnter(const Collision& c) override {
        contactEnters.push_back(c.object->name());
        lastContact = c;
    }
    void onContactExit(const Collision& c) override { contactExits.push_back(c.object->name()); }
};

// Moves its kinematic body towards a target at a speed, in physics steps (as a boat does).
class Mover : public Behaviour {
    PLATFORM_COMPONENT(Mover)
public:
    Vec3 target{0.0f};
    float speed = 8.0f;

    void onPhysicsStep() override {
        auto* rb = object().getComponent<Rigidbody>();
        Vec3 p = rb->position();
        Vec3 d = target - p;
        float step = speed * world().time().fixedStep();
        float len = glm::length(d);
        rb->movePosition(len <= step ? target : p + d / len * step);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Application app;
    World& world = app.world();

    PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }

    // One frame of exactly one fixed step.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            app.loop().runFrame(static_cast<double>(Time::kFixedStep));
        }
    }

    SceneObject& ship(const std::string& name, Vec3 at, float radius = 1.5f, int layer = 0) {
        SceneObject& o = world.create(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        o.addComponent<SphereCollider>(radius).setTrigger(true);
        o.addComponent<Recorder>();
        return o;
    }

    SceneObject& boat(const std::string& name, Vec3 at, int layer = 0) {
        SceneObject& o = world.create(name);
        o.transform().setPosition(at);
        o.setLayer(layer);
        o.addComponent<SphereCollider>(0.3f).setTrigger(true);
        o.addComponent<Rigidbody>().setKinematic(true);
        o.addComponent<Recorder>();
        return o;
    }

    static Recorder& rec(SceneObject& o) { return *o.getComponent<Recorder>(); }
};

} // namespace physics_test
