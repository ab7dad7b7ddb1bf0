// Shared pieces of the navigation tests: a headless application stepping
// frames of 1/60 s, and builders for ground, obstacles and agents.
#pragma once

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nav_test {

using namespace platform;

class NavTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    Application app;
    World& world = app.world();

    NavMesh& mesh() { return world.system<NavMesh>(); }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            app.loop().runFrame(kFrame);
        }
    }
    // Steps frames until the condition holds or the frames run out; answers whether it held.
    bool frameUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    // A square of ground centred on the origin, size x size.
    SceneObject& ground(float size = 20.0f) {
        SceneObject& o = world.create("Ground");
        o.addComponent<NavGeometry>(NavShape::Plane, Vec3(size, 0.0f, size), NavArea::Walkable);
        return o;
    }
    SceneObject& obstacle(const std::string& name, Vec3 at, Vec3 size) {
        SceneObject& o = world.create(name);
        o.transform().setPosition(at + Vec3(0.0f, size.y * 0.5f, 0.0f));
        o.addComponent<NavGeometry>(NavShape::Box, size, NavArea::Obstacle);
        return o;
    }
    NavAgent& agent(const std::string& name, Vec3 at, float speed = 4.0f) {
        SceneObject& o = world.create(name);
        o.transform().setPosition(at);
        auto& a = o.addComponent<NavAgent>();
        a.setSpeed(speed);
        a.setAcceleration(40.0f);
        a.setRadius(0.5f);
        return a;
    }
};

} // namespace nav_test
